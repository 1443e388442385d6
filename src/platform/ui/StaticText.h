#pragma once
// A static text of a window. The program's texts join their lines with the
// carriage return; text() gives back exactly what was set, while the label
// shows the lines with Qt's line breaks (CrToLf, the one conversion).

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

private:
    QString m_text;
    bool m_ampersandsOnce = false;
    int m_textSize = 12;
};

} // namespace plat
