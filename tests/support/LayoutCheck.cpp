#include "support/LayoutCheck.h"

#include "support/DrawnTexts.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

QString sizeText(const QSize &s)
{
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x(), 0, 'f', 1).arg(r.y(), 0, 'f', 1).arg(r.width(), 0, 'f', 1).arg(r.height(), 0, 'f', 1);
}

QString shownText(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    return {};
}

QString nameOf(const QWidget *w)
{
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                             : w->objectName();
    const QString text = shownText(w);
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    return name;
}

// Whether `w` is a part built inside a compound control (a list's scroll
// bars, a spin box's field): those place their parts themselves, and the
// control is measured as one.
bool insideCompound(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractButton *>(p)
            || qobject_cast<const plat::Listbox *>(p))
            return true;
    }
    return false;
}

bool isAncestor(const QWidget *a, const QWidget *b)
{
    for (const QWidget *p = b->parentWidget(); p; p = p->parentWidget())
        if (p == a)
            return true;
    return false;
}

// A control whose purpose is to hold or frame others: a text or picture
// drawn over it is not an overlap as long as it lies wholly inside.
bool isFrame(const QWidget *w)
{
    const QMetaObject *m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject
        || qobject_cast<const QGroupBox *>(w) || qobject_cast<const QStackedWidget *>(w)
        || qobject_cast<const QTabWidget *>(w);
}

QRect windowRect(const QWidget *w, const QWidget *window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

QStyleOptionGroupBox groupBoxOption(const QGroupBox *g)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!g->title().isEmpty())
        opt.subControls |= QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    return opt;
}

// What a control draws on: its whole rectangle, but for a group box only
// its frame and its title (the band above the frame line, beside the
// title, shows what lies under it).
QRect drawnRect(const QWidget *w)
{
    auto *g = qobject_cast<const QGroupBox *>(w);
    if (!g)
        return w->rect();
    // The frame line runs around the contents as far out as the contents
    // stand in from the sides (styles draw it below the title, not at the
    // top of the frame's rectangle).
    const QStyleOptionGroupBox opt = groupBoxOption(g);
    const QRect contents = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, g);
    const int side = std::max(0, contents.left());
    QRect r = contents.adjusted(-side, -side, side, side);
    if (!g->title().isEmpty())
        r |= g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    return r & w->rect();
}

// The part of `w` its holders let show, in window coordinates.
QRect shownRect(const QWidget *w, const QWidget *window)
{
    QRect r = drawnRect(w).translated(w->mapTo(window, QPoint(0, 0)));
    for (const QWidget *p = w->parentWidget(); p && p != window->parentWidget(); p = p->parentWidget())
        r &= windowRect(p, window);
    return r;
}


class Checker {
public:
    explicit Checker(QWidget *window, const std::vector<StackedPair> &stacked = {})
        : m_window(window), m_stacked(stacked)
    {
    }

    std::vector<LayoutFault> run()
    {
        for (const StackedPair &pair : m_stacked)
            if (pair.reason.trimmed().isEmpty())
                m_faults.push_back({pair.a ? nameOf(pair.a) : QStringLiteral("(none)"),
                                    QStringLiteral("is stacked with %1 without a reason")
                                        .arg(pair.b ? nameOf(pair.b) : QStringLiteral("(none)"))});
        checkTitle();
        std::vector<QWidget *> controls;
        for (QWidget *w : shown()) {
            checkText(w);
            checkDrawn(w);
            checkOverflow(w);
            if (insideCompound(w, m_window))
                continue;
            checkInsideHolder(w);
            controls.push_back(w);
        }
        checkOverlaps(controls);
        return std::move(m_faults);
    }

    // Every text drawn below the listed size, with its window and control.
    std::vector<LayoutFault> small()
    {
        std::vector<LayoutFault> found;
        for (QWidget *w : shown()) {
            for (const DrawnText &t : drawingOf(w).texts)
                if (t.pixels < kListedTextSize)
                    found.push_back({windowName() + QStringLiteral(" / ") + nameOf(w),
                                     QStringLiteral("\"%1\" at %2 px").arg(t.text).arg(t.pixels)});
        }
        return found;
    }

private:
    // The window itself and every control it shows (not the windows it
    // owns).
    std::vector<QWidget *> shown() const
    {
        std::vector<QWidget *> all{m_window};
        for (QWidget *w : m_window->findChildren<QWidget *>())
            if (!w->isWindow() && w->isVisibleTo(m_window))
                all.push_back(w);
        return all;
    }

    QString windowName() const
    {
        const QString title = m_window->windowTitle();
        return title.isEmpty() ? nameOf(m_window) : QStringLiteral("%1 \"%2\"").arg(m_window->objectName(), title);
    }

    // A desktop's title bar elides a title wider than its room: the title
    // in a bold 11 point font (15 px), a margin at either end and a button
    // of the bar's width for each of the window's title-bar buttons.
    void checkTitle()
    {
        const QString title = m_window->windowTitle();
        if (!m_window->isWindow() || title.isEmpty())
            return;
        const Qt::WindowFlags flags = m_window->windowFlags();
        int buttons = 3;
        if (flags & Qt::CustomizeWindowHint)
            buttons = int(bool(flags & Qt::WindowCloseButtonHint)) + int(bool(flags & Qt::WindowMinimizeButtonHint))
                + int(bool(flags & Qt::WindowMaximizeButtonHint));
        QFont font = m_window->font();
        font.setPixelSize(15);
        font.setBold(true);
        constexpr int kMargin = 16, kButton = 24;
        const int needed = int(std::ceil(QFontMetricsF(font).horizontalAdvance(title))) + 2 * kMargin + buttons * kButton;
        if (needed > m_window->width())
            m_faults.push_back({windowName(), QStringLiteral("its title needs %1 px but the window is %2 px wide")
                                                  .arg(needed)
                                                  .arg(m_window->width())});
    }

    // Qt's own editors scroll their text inside the field: what they cut is
    // scrolled away, not lost.
    static bool scrollsItsText(const QWidget *w)
    {
        for (const QWidget *p = w; p; p = p->parentWidget())
            if (qobject_cast<const QLineEdit *>(p) || qobject_cast<const QTextEdit *>(p)
                || qobject_cast<const QPlainTextEdit *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
                return true;
        return false;
    }

    // A list's owner draws its rows' cells, and cuts a cell's text at the
    // cell on purpose where the columns are narrower than their texts (a
    // header row's title shows its start in every column): only the
    // heading's titles must show whole.
    static bool inListRows(const QWidget *w, const QRectF &ink)
    {
        auto *list = qobject_cast<const plat::Listbox *>(w);
        return list && (!list->HasHeading() || ink.top() >= plat::Listbox::kHeadingHeight);
    }

    // What the control draws itself: no text below the smallest size, none
    // cut by the clip it is drawn in, and on a canvas no text or picture
    // over or under a text.
    void checkDrawn(QWidget *w)
    {
        if (w->width() <= 0 || w->height() <= 0)
            return;
        const Drawing drawn = drawingOf(w);
        const bool canvas = qobject_cast<plat::Canvas *>(w) != nullptr;
        const QRectF whole(w->rect());
        for (const DrawnText &t : drawn.texts) {
            if (t.pixels < kFloorTextSize)
                fault(w, QStringLiteral("draws \"%1\" at %2 px, below %3 px")
                             .arg(t.text)
                             .arg(t.pixels)
                             .arg(kFloorTextSize));
            // A pixel of a letter's smoothed edge shows nothing missed.
            const QRectF ink = t.ink.adjusted(1, 1, -1, -1);
            if (!scrollsItsText(w) && !inListRows(w, t.ink))
                if (const QString cut = textCut(w, t); !cut.isEmpty())
                    fault(w, cut);
            if (!canvas)
                continue;
            for (const DrawnText &other : drawn.texts) {
                if (&other <= &t)
                    continue;
                const QRectF otherInk = other.ink.adjusted(1, 1, -1, -1);
                if (ink.intersects(otherInk))
                    fault(w, QStringLiteral("draws \"%1\" at %2 over \"%3\" at %4")
                                 .arg(t.text, rectText(t.ink), other.text, rectText(other.ink)));
            }
            for (const QRectF &picture : drawn.pictures) {
                // A picture behind the whole canvas is its backdrop.
                if (picture.contains(whole))
                    continue;
                if (picture.intersects(ink))
                    fault(w, QStringLiteral("draws a picture at %1 over \"%2\" at %3")
                                 .arg(rectText(picture), t.text, rectText(t.ink)));
            }
        }
    }

    void fault(const QWidget *w, const QString &what) { m_faults.push_back({nameOf(w), what}); }

    void needs(const QWidget *w, const QSize &needed, const QRect &room, const QString &what)
    {
        if (needed.width() > room.width() || needed.height() > room.height())
            fault(w, QStringLiteral("%1 needs %2 but has %3").arg(what, sizeText(needed), sizeText(room.size())));
    }

    void checkText(QWidget *w)
    {
        if (auto *l = qobject_cast<QLabel *>(w))
            checkLabel(l);
        else if (auto *b = qobject_cast<QPushButton *>(w))
            checkIndicatorButton(b, QStyle::SE_PushButtonContents);
        else if (auto *c = qobject_cast<QCheckBox *>(w))
            checkIndicatorButton(c, QStyle::SE_CheckBoxContents);
        else if (auto *r = qobject_cast<QRadioButton *>(w))
            checkIndicatorButton(r, QStyle::SE_RadioButtonContents);
        else if (auto *t = qobject_cast<QToolButton *>(w))
            checkToolButton(t);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            checkGroupBox(g);
        else if (auto *tb = qobject_cast<QTabBar *>(w))
            checkTabBar(tb);
        else if (auto *c = qobject_cast<plat::Canvas *>(w))
            checkCanvas(c);
    }

    // A canvas draws its captions and pictures itself, and the edge of the
    // canvas cuts whatever it draws past it. Drawn unclipped onto a larger
    // transparent picture, every pixel past the canvas's rectangle shows
    // what a user would miss.
    void checkCanvas(plat::Canvas *c)
    {
        if (!c->Paint || c->width() <= 0 || c->height() <= 0)
            return;
        constexpr int margin = 64;
        // A smoothed edge that covers about half a pixel or less past the
        // edge (a letter's anti-aliasing at x = 0, a one-pixel outline
        // stroked along the edge) shows nothing worth missing.
        constexpr int kShows = 144;
        QImage picture(c->width() + 2 * margin, c->height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.translate(margin, margin);
            plat::Graphics g(p, c->width(), c->height());
            c->Paint(g);
        }
        const QRect inside(margin, margin, c->width(), c->height());
        int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
        for (int y = 0; y < picture.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                if (qAlpha(line[x]) <= kShows)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        const QRect drawn(QPoint(left, top), QPoint(right, bottom));
        if (right < 0 || inside.contains(drawn))
            return;
        fault(c, QStringLiteral("draws past its %1 rectangle: left %2, top %3, right %4, bottom %5")
                     .arg(sizeText(c->size()))
                     .arg(std::max(0, inside.left() - drawn.left()))
                     .arg(std::max(0, inside.top() - drawn.top()))
                     .arg(std::max(0, drawn.right() - inside.right()))
                     .arg(std::max(0, drawn.bottom() - inside.bottom())));
    }

    void checkLabel(QLabel *l)
    {
        QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const QPixmap pm = l->pixmap();
        if (!pm.isNull() && !l->hasScaledContents())
            needs(l, pm.deviceIndependentSize().toSize(), cr, QStringLiteral("its picture"));
        const QString text = l->text();
        if (text.isEmpty() || !pm.isNull())
            return;
        const bool rich = l->textFormat() == Qt::RichText
            || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        QSize needed;
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            doc.setHtml(text);
            if (l->wordWrap())
                doc.setTextWidth(cr.width());
            needed = doc.size().toSize();
        } else {
            // A label shows "&" as a key letter only for the field it names.
            int flags = int(l->alignment()) | (l->buddy() ? Qt::TextShowMnemonic : 0);
            if (l->wordWrap())
                flags |= Qt::TextWordWrap;
            // Measured in fractional advances, not as the label fitted it.
            const QRectF box = QFontMetricsF(l->font()).boundingRect(QRectF(cr), flags, text);
            needed = QSize(int(std::ceil(box.width() - 0.01)), int(std::ceil(box.height() - 0.01)));
        }
        needs(l, needed, cr, QStringLiteral("its text"));
    }

    static QSize textSize(const QWidget *w, const QString &text)
    {
        return QFontMetrics(w->font()).size(Qt::TextShowMnemonic, text);
    }

    // Push buttons, check boxes and radio buttons: the style gives the room
    // it draws the caption in (inside the frame, beside the indicator).
    void checkIndicatorButton(QAbstractButton *b, QStyle::SubElement contents)
    {
        if (b->text().isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        if (auto *pb = qobject_cast<QPushButton *>(b)) {
            if (pb->autoDefault())
                opt.features |= QStyleOptionButton::AutoDefaultButton;
            if (pb->isFlat())
                opt.features |= QStyleOptionButton::Flat;
        }
        const QRect room = b->style()->subElementRect(contents, &opt, b);
        QSize needed = textSize(b, b->text());
        if (!b->icon().isNull()) {
            const QSize icon = b->icon().actualSize(b->iconSize());
            needed = QSize(needed.width() + icon.width() + 4, std::max(needed.height(), icon.height()));
        }
        needs(b, needed, room, QStringLiteral("its caption"));
    }

    // Tool buttons: the label is drawn inside the button's frame, the
    // caption under or beside the picture as the button's style says.
    void checkToolButton(QToolButton *t)
    {
        const Qt::ToolButtonStyle style = t->toolButtonStyle();
        if (t->text().isEmpty() || style == Qt::ToolButtonIconOnly
            || (style == Qt::ToolButtonFollowStyle
                && t->style()->styleHint(QStyle::SH_ToolButtonStyle, nullptr, t) == Qt::ToolButtonIconOnly))
            return;
        QStyleOptionToolButton opt;
        opt.initFrom(t);
        opt.text = t->text();
        opt.icon = t->icon();
        opt.iconSize = t->iconSize();
        opt.toolButtonStyle = style;
        opt.subControls = QStyle::SC_ToolButton;
        if (t->popupMode() == QToolButton::MenuButtonPopup)
            opt.subControls |= QStyle::SC_ToolButtonMenu;
        const int fw = t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, t);
        const QRect room = t->style()
                               ->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButton, t)
                               .adjusted(fw, fw, -fw, -fw);
        QSize needed = textSize(t, t->text());
        const QSize icon = t->icon().isNull() ? QSize() : t->icon().actualSize(t->iconSize());
        if (!icon.isEmpty() && style == Qt::ToolButtonTextUnderIcon)
            needed = QSize(std::max(needed.width(), icon.width()), icon.height() + 4 + needed.height());
        else if (!icon.isEmpty() && style != Qt::ToolButtonTextOnly)
            needed = QSize(icon.width() + 4 + needed.width(), std::max(needed.height(), icon.height()));
        needs(t, needed, room, QStringLiteral("its caption"));
    }

    void checkGroupBox(QGroupBox *g)
    {
        if (g->title().isEmpty())
            return;
        const QStyleOptionGroupBox opt = groupBoxOption(g);
        const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        if (!g->rect().contains(title))
            fault(g, QStringLiteral("its title needs %1 at (%2, %3) but the box is %4")
                         .arg(sizeText(title.size()))
                         .arg(title.x())
                         .arg(title.y())
                         .arg(sizeText(g->size())));
    }

    void checkTabBar(QTabBar *bar)
    {
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            QStyleOptionTab opt;
            opt.initFrom(bar);
            opt.shape = bar->shape();
            opt.text = bar->tabText(i);
            const int hspace = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, bar);
            const int vspace = bar->style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, bar);
            const QSize text = textSize(bar, bar->tabText(i));
            const QSize needed = bar->style()->sizeFromContents(
                QStyle::CT_TabBarTab, &opt, QSize(text.width() + hspace, text.height() + vspace), bar);
            if (needed.width() > bar->tabRect(i).width())
                m_faults.push_back({nameOf(bar) + QStringLiteral(" tab \"%1\"").arg(bar->tabText(i)),
                                    QStringLiteral("its label needs %1 but has %2")
                                        .arg(needed.width())
                                        .arg(bar->tabRect(i).width())});
        }
    }

    // Qt hides what does not fit in a menu bar or tool bar behind a button
    // that shows the rest ("»"), and scrolls a tab bar's tabs with arrows.
    void checkOverflow(QWidget *w)
    {
        static const QStringList overflowButtons = {
            QStringLiteral("qt_menubar_ext_button"), QStringLiteral("qt_toolbar_ext_button"),
            QStringLiteral("ScrollLeftButton"), QStringLiteral("ScrollRightButton")};
        if (overflowButtons.contains(w->objectName()) && w->parentWidget())
            fault(w->parentWidget(), QStringLiteral("shows its overflow button %1").arg(w->objectName()));
    }

    void checkInsideHolder(QWidget *w)
    {
        const QWidget *holder = w->parentWidget();
        if (!holder || w->isWindow() || holder->rect().contains(w->geometry()))
            return;
        fault(w, QStringLiteral("at %1, %2 size %3 is cut by %4 of size %5")
                     .arg(w->x())
                     .arg(w->y())
                     .arg(sizeText(w->size()), nameOf(holder), sizeText(holder->size())));
    }

    bool stackedByDesign(const QWidget *a, const QWidget *b) const
    {
        return std::any_of(m_stacked.begin(), m_stacked.end(), [a, b](const StackedPair &p) {
            return (p.a == a && p.b == b) || (p.a == b && p.b == a);
        });
    }

    void checkOverlaps(const std::vector<QWidget *> &controls)
    {
        std::vector<QRect> rects;
        rects.reserve(controls.size());
        for (QWidget *w : controls)
            rects.push_back(shownRect(w, m_window));
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const QWidget *a = controls[i];
                const QWidget *b = controls[j];
                const QRect common = rects[i] & rects[j];
                if (common.isEmpty() || isAncestor(a, b) || isAncestor(b, a) || stackedByDesign(a, b))
                    continue;
                if ((isFrame(a) && rects[i].contains(rects[j])) || (isFrame(b) && rects[j].contains(rects[i])))
                    continue;
                m_faults.push_back({nameOf(a), QStringLiteral("overlaps %1 by %2")
                                                   .arg(nameOf(b), sizeText(common.size()))});
            }
        }
    }

    QWidget *m_window;
    std::vector<StackedPair> m_stacked;
    std::vector<LayoutFault> m_faults;
};

} // namespace

// A control that sets no clip, or one larger than itself, still shows
// nothing past its edges, so its own rectangle cuts too.
QString textCut(const QWidget *w, const DrawnText &t)
{
    const QRectF whole(w->rect());
    if (t.clip && !t.clip->intersects(whole))
        return {};
    // A pixel of a letter's smoothed edge shows nothing missed. By its
    // edges: the ink of a row of dots, less its smoothed edge, has no height
    // left, and an empty rectangle lies inside nothing.
    const QRectF ink = t.ink.adjusted(1, 1, -1, -1);
    const auto within = [&ink](const QRectF &r) {
        return ink.left() >= r.left() && ink.right() <= r.right() && ink.top() >= r.top()
            && ink.bottom() <= r.bottom();
    };
    if (t.clip && !within(*t.clip))
        return QStringLiteral("cuts \"%1\": its ink %2 lies outside its clip %3")
            .arg(t.text, rectText(t.ink), rectText(*t.clip));
    if (!within(whole))
        return QStringLiteral("cuts \"%1\": its ink %2 lies past its %3 rectangle")
            .arg(t.text, rectText(t.ink), sizeText(w->size()));
    return {};
}

std::vector<LayoutFault> layoutFaults(QWidget *window, const std::vector<StackedPair> &stacked)
{
    return Checker(window, stacked).run();
}

std::vector<LayoutFault> smallTexts(QWidget *window) { return Checker(window).small(); }

namespace {
ShownWindows *g_shownWindows = nullptr;
} // namespace

ShownWindows::ShownWindows()
{
    g_shownWindows = this;
    qApp->installEventFilter(this);
}

ShownWindows::~ShownWindows()
{
    qApp->removeEventFilter(this);
    if (g_shownWindows == this)
        g_shownWindows = nullptr;
}

ShownWindows *ShownWindows::current() { return g_shownWindows; }

ShownWindows::Seen &ShownWindows::seen(QWidget *window)
{
    for (Seen &s : m_seen)
        if (s.window == window)
            return s;
    const QString title = window->windowTitle();
    m_seen.push_back({window, QStringLiteral("%1 %2 \"%3\"")
                                  .arg(QString::fromLatin1(window->metaObject()->className()), window->objectName(), title)});
    return m_seen.back();
}

void ShownWindows::checked(QWidget *window) { seen(window).checked = true; }

QStringList ShownWindows::unchecked() const
{
    QStringList names;
    for (const Seen &s : m_seen)
        if (!s.checked)
            names << s.name;
    return names;
}

bool ShownWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        const Qt::WindowType type = w->windowType();
        if (w->isWindow() && type != Qt::Popup && type != Qt::ToolTip)
            seen(w);
    }
    return false;
}

QString describe(const std::vector<LayoutFault> &faults)
{
    QStringList lines;
    for (const LayoutFault &f : faults)
        lines << f.widget + QStringLiteral(": ") + f.what;
    return lines.join(QLatin1Char('\n'));
}

} // namespace testsupport
