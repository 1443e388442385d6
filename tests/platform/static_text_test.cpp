// A static text tells each new text as it is set, so that a status line's
// passing texts can be followed as they come, not sampled.

#include "platform/ui/StaticText.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(StaticText, EachNewTextIsToldAsSetAndAnUnchangedOneIsNot)
{
    plat::StaticText label(QStringLiteral("Ready"), nullptr);
    QSignalSpy told(&label, &plat::StaticText::textChanged);
    label.setText(QStringLiteral("connecting\rto the host"));
    label.setText(QStringLiteral("connecting\rto the host"));
    label.setText(QStringLiteral("Bits && Pieces"));
    // Showing a doubled ampersand once changes what is shown, not the text.
    label.setShowsDoubledAmpersandsOnce(true);
    label.setText(QString());
    QStringList texts;
    for (const QList<QVariant> &args : told)
        texts << args.at(0).toString();
    EXPECT_EQ(texts, (QStringList{"connecting\rto the host", "Bits && Pieces", ""}));
}

} // namespace
