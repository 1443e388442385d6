#pragma once
// The fixture of the database layer's tests on a file of the main
// database's shape: a data folder of its own, and a sample of two equities.

#include "DbTestSchema.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dbtest {

// The contents of a file; empty when it cannot be read.
inline QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A dump's text (UTF-16 after its byte-order mark).
inline QString dumpText(const QString &file)
{
    const QByteArray bytes = bytesOf(file);
    return bytes.size() < 2 ? QString()
                            : QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                                 bytes.size() / 2 - 1);
}

class DbTest : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("charts.vdb")) const { return dir.filePath(name); }

    void createSample()
    {
        db.Create(path());
        db.setSchemaVersion(5);
        addEquity(db, QStringLiteral("ABC1"), QStringLiteral("ABC.L - Abc plc"));
        addEquity(db, QStringLiteral("XYZ2"), QStringLiteral("XYZ.L - Xyz plc"));
        for (int month = 1; month <= 4; ++month) {
            addPrice(db, QStringLiteral("ABC1"), 2024, month, QStringLiteral("/01 1.50*100"));
            addPrice(db, QStringLiteral("XYZ2"), 2024, month, QStringLiteral("/02 2.50*200"));
        }
    }

    QTemporaryDir dir;
    MainLikeDb db;
};

} // namespace dbtest
