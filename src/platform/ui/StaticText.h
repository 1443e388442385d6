#pragma once
// A static text of a window. The program's texts join their lines with the
// carriage return; text() gives back exactly what was set, while the label
// shows the lines with Qt's line breaks (CrToLf, the one conversion).

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>

namespace plat {

class StaticText : public QLabel {
    Q_OBJECT
public:
    explicit StaticText(QWidget *parent = nullptr);
    StaticText(const QString &text, QWidget *parent);

    // The program's text, carriage returns included.
    QString text() const { return m_text; }
    void setText(const QString &text);

    // Whether a doubled "&" shows as one, as a caption's ampersand is
    // written (text() keeps it doubled). Off by default.
    void setShowsDoubledAmpersandsOnce(bool on);

    // Text size in pixels, in the program's one font family. A text that
    // does not fit the label's place at that size is shown at the largest
    // smaller size that fits (see Fitting.h); textSize() is the size asked.
    void setTextSize(int pixels);
    int textSize() const { return m_textSize; }

    // The font name the program asks for is kept (it chooses sizes by it);
    // the text is drawn in the one family all the same.
    QString TextFont() const { return m_textFont; }
    void setTextFont(const QString &name) { m_textFont = name; }
    bool Bold() const { return m_bold; }
    void setBold(bool bold);
    QColor TextColor() const { return m_color; }
    void setTextColor(const QColor &color);

signals:
    // A new text, as set (carriage returns included): each one, however
    // soon the next replaces it.
    void textChanged(const QString &text);

protected:
    // The size is chosen again whenever the room or the text changes, and
    // when the label is shown (wrapping and alignment are often set after
    // the text and the place).
    bool event(QEvent *event) override;

private:
    void applyFont();
    // The size that fits, in the font asked for: chosen now when the label
    // is visible, else when it is shown.
    void fit();
    void fitNow();
    // Shows the text in f, the label's own font from then on.
    void showIn(const QFont &f);
    // The font asked for, by the text size and bold or set on the label
    // itself; the label shows it at the size that fits.
    QFont m_asked;
    int m_shownSize = 0; // the pixel size the label last chose
    // The last size search: what it was asked, and what it found. A label
    // is fitted again on each change of text, font, size or show; most of
    // those leave what the search depends on as it was.
    struct FitAsked {
        QString text;
        QFont font;
        QSize room;
        int flags = 0;
        bool operator==(const FitAsked &) const = default;
    };
    FitAsked m_fitAsked;
    int m_fitFound = 0;
    bool m_fitting = false;
    QString m_textFont = QStringLiteral("System");
    bool m_bold = false;
    QColor m_color = Qt::black;
    QString m_text;
    bool m_ampersandsOnce = false;
    int m_textSize = 12;
};

} // namespace plat
