#pragma once
// Points service host settings (plat::SetHost, group "hosts") at a local
// server for the helper's lifetime and restores each one afterwards: a host
// that had a value gets it back, a host that had none is removed again, so
// plat::Host() answers its default once more.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TestHosts {
public:
    // baseUrl as LocalHttpServer::baseUrl() gives it ("http://127.0.0.1:PORT").
    TestHosts(const QStringList &keys, const QString &baseUrl);
    ~TestHosts();
    TestHosts(const TestHosts &) = delete;
    TestHosts &operator=(const TestHosts &) = delete;

private:
    // Key and earlier value; a null QString when the key had none.
    QList<QPair<QString, QString>> m_saved;
};
