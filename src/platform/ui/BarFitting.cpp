#include "platform/ui/BarFitting.h"

#include "platform/ui/Fitting.h"
#include "platform/ui/Graphics.h"

#include <QEvent>
#include <QFontInfo>
#include <QMenuBar>

namespace plat {

namespace {

// Whether the bar shows all its menus, its overflow button hidden. Asking
// for a menu's place lays the row out again in the bar's present font.
bool showsAllMenus(QMenuBar *bar)
{
    const QList<QAction *> menus = bar->actions();
    if (menus.isEmpty())
        return true;
    (void)bar->actionGeometry(menus.last());
    const auto *overflow =
        bar->findChild<QWidget *>(QStringLiteral("qt_menubar_ext_button"), Qt::FindDirectChildrenOnly);
    return !overflow || overflow->isHidden();
}

// Refits its bar whenever the bar's width changes.
class MenuBarFitter : public QObject {
public:
    explicit MenuBarFitter(QMenuBar *bar) : QObject(bar), m_bar(bar), m_font(bar->font())
    {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_bar && event->type() == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        const int width = m_bar->width();
        if (width == m_fittedWidth)
            return;
        m_fittedWidth = width;
        if (m_height < 0)
            m_height = m_bar->sizeHint().height();
        setClosedUp(false);
        setSize(0);
        if (showsAllMenus(m_bar))
            return;
        setClosedUp(true);
        const int own = QFontInfo(m_font).pixelSize();
        setSize(FittingSize(own, [this](int size) {
            setSize(size);
            return showsAllMenus(m_bar);
        }));
        // The window placed its content below the bar at its first height.
        m_bar->setMinimumHeight(m_height);
    }
    // The bar's own font at that pixel size; 0 for the font as it was.
    void setSize(int pixels)
    {
        QFont f = m_font;
        if (pixels > 0)
            f.setPixelSize(pixels);
        if (m_bar->font() != f)
            m_bar->setFont(f);
    }
    void setClosedUp(bool closed)
    {
        static const QString kClosedUp =
            QStringLiteral("QMenuBar { spacing: 0px; } QMenuBar::item { padding: 2px 3px; }");
        const QString sheet = closed ? kClosedUp : QString();
        if (m_bar->styleSheet() != sheet)
            m_bar->setStyleSheet(sheet);
    }
    QMenuBar *m_bar;
    const QFont m_font;
    int m_height = -1;
    int m_fittedWidth = -1;
};

} // namespace

int FitRowToWidth(QWidget *row, int width, int largest)
{
    const int size = FittingSize(largest, [row, width](int pixels) {
        row->setFont(ProgramFont(pixels));
        return row->sizeHint().width() <= width;
    });
    row->setFont(ProgramFont(size));
    return size;
}

void KeepMenusOnBar(QMenuBar *bar) { new MenuBarFitter(bar); }

} // namespace plat
