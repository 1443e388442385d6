#pragma once
// A static text of a window. The program's texts join their lines with the
// carriage return; text() gives back exactly what was set, while the label
// shows the lines with Qt's line breaks (CrToLf, the one conversion).

#include <QColor>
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

    // Text size in pixels, in the program's one font family.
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

private:
    void applyFont();
    QString m_textFont = QStringLiteral("System");
    bool m_bold = false;
    QColor m_color = Qt::black;
    QString m_text;
    bool m_ampersandsOnce = false;
    int m_textSize = 12;
};

} // namespace plat
