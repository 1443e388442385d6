// The painted controls as assistive technology sees them. A canvas whose
// owner lists its painted parts shows them as buttons (or toggles) with
// names, states and a press action, and its painted texts as texts; a canvas without parts that takes
// presses is one button; one that only paints is a picture. The wheel is an
// animation that says whether it turns; the arrows step up and down.

#include "platform/ui/AccessInterfaces.h"
#include "platform/ui/AccessParts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/UpDownArrows.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>

namespace plat {

namespace {

// Presents self-painted widgets to assistive technology as trees of parts. A canvas brings its
// part list in its own callback, while another widget's callback sits in a shared registry filled
// by setAccessParts. Each query about a part calls that callback again, so answers follow the
// current painting and no part data is kept here, only interface ids. PaintedAccess places the
// parts after the real child widgets and makes a PartAccess for each on demand. An action runs the
// part's own press or goes through pressAt, which imitates the mouse. The wheel and the arrows
// have smaller interfaces that read their widget directly.
struct Registered {
    std::function<std::vector<AccessPart>()> parts;
    bool tabs = false;
};

// The widgets other than canvases that gave their parts.
QHash<const QWidget *, Registered> &registry()
{
    // Built on the first call, so it doesn't depend on the order in which static objects are set
    // up.
    static QHash<const QWidget *, Registered> owners;
    return owners;
}

// A widget that isn't registered, or a null owner, yields a default entry and so counts as no tab
// list.
bool listsTabs(const QWidget *owner) { return registry().value(owner).tabs; }

bool hasParts(const QWidget *owner)
{
    // The question is whether a callback is set, not whether it returns anything: a canvas whose
    // list is empty for now still has parts, and so isn't taken for a single button.
    if (auto *canvas = qobject_cast<const Canvas *>(owner))
        return bool(canvas->AccessParts);
    return registry().contains(owner);
}

std::vector<AccessPart> partsOf(const QWidget *owner)
{
    if (!owner)
        return {};
    if (auto *canvas = qobject_cast<const Canvas *>(owner))
        return canvas->AccessParts ? canvas->AccessParts() : std::vector<AccessPart>();
    const auto it = registry().constFind(owner);
    return it != registry().cend() && it->parts ? it->parts() : std::vector<AccessPart>();
}

// One painted part, by its place in the owner's list.
class PartAccess : public LeafAccess, public QAccessibleActionInterface {
public:
    PartAccess(QWidget *owner, int index) : m_canvas(owner), m_index(index) {}

    // A part is known by its position alone. If the list shrinks from 3 parts to 2, the interface
    // for index 2 turns invalid, and it is valid again once a third part returns. After a reorder,
    // the same interface describes whatever part now has its index.
    bool isValid() const override { return m_canvas && m_index < int(partsOf(m_canvas).size()); }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_canvas.data()); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? part().name : QString();
    }
    QAccessible::Role role() const override
    {
        if (!isValid())
            return QAccessible::Button;
        if (part().readsOnly)
            return QAccessible::StaticText;
        // Tested before the toggle case, because a tab also has checked at 0 or 1 and would
        // otherwise read as a check box.
        if (isTab(part()))
            return QAccessible::PageTab;
        return part().checked >= 0 ? QAccessible::CheckBox : QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const AccessPart p = part();
        s.disabled = !p.enabled;
        // A text is neither tab nor toggle: it keeps checked at -1.
        if (isTab(p)) {
            s.selectable = true;
            s.selected = p.checked == 1;
        } else if (p.checked >= 0) {
            s.checkable = true;
            s.checked = p.checked == 1;
        }
        // Invisible speaks of the whole widget, offscreen of this part alone: a tab scrolled away
        // in a visible strip is offscreen but not invisible.
        s.invisible = !m_canvas->isVisible();
        s.offscreen = p.rect.isEmpty();
        return s;
    }
    QRect rect() const override
    {
        if (!isValid() || part().rect.isEmpty())
            return QRect();
        const QRect r = part().rect;
        return QRect(m_canvas->mapToGlobal(r.topLeft()), r.size());
    }
    QStringList actionNames() const override
    {
        if (!isValid())
            return {};
        const AccessPart p = part();
        // An empty rect has no centre to click, so such a part offers an action only if it brings
        // its own press.
        if (p.readsOnly || !p.enabled || (p.rect.isEmpty() && !p.press))
            return {};
        // A tab is pressed rather than toggled, although it carries a checked value.
        return {p.checked >= 0 && !isTab(p) ? toggleAction() : pressAction()};
    }
    void doAction(const QString &name) override
    {
        // The offer is worked out afresh, so a request for a part that has since been disabled,
        // removed or scrolled out of reach does nothing. This also guarantees the valid index that
        // part() needs.
        if (!actionNames().contains(name))
            return;
        // A local copy, which keeps the press function alive while it runs even if the owner
        // changes its list meanwhile.
        const AccessPart p = part();
        if (p.press)
            p.press();
        else
            pressAt(m_canvas, QPointF(p.rect.center()));
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

private:
    // Call only after isValid(): the index isn't checked here. Each call builds the whole list
    // anew and returns a copy, so methods that read several fields take one copy first.
    AccessPart part() const { return partsOf(m_canvas)[size_t(m_index)]; }
    // In a tab list the parts that check are the tabs; the others are its
    // buttons.
    bool isTab(const AccessPart &p) const { return listsTabs(m_canvas) && p.checked >= 0; }

    QPointer<QWidget> m_canvas;
    int m_index;
};

// A canvas, or another widget that paints its own controls.
class PaintedAccess : public QAccessibleWidget {
public:
    explicit PaintedAccess(QWidget *owner) : QAccessibleWidget(owner, QAccessible::Canvas) {}
    ~PaintedAccess() override
    {
        // The parts have no QObject whose end would remove their interfaces, so the ids registered
        // in child() are released here.
        for (QAccessible::Id id : std::as_const(m_parts))
            QAccessible::deleteAccessibleInterface(id);
    }

    QWidget *canvas() const { return widget(); }
    // The qualifier is needed because this member hides the free function of the same name.
    bool hasParts() const { return plat::hasParts(widget()); }
    // A canvas without parts that takes presses is one button.
    bool pressable() const
    {
        auto *c = qobject_cast<Canvas *>(widget());
        return c && !hasParts() && c->MouseDown;
    }

    QAccessible::Role role() const override
    {
        // Comes first because a tab list has parts too and would otherwise read as a plain pane.
        if (listsTabs(widget()))
            return QAccessible::PageTabList;
        if (hasParts())
            return QAccessible::Pane;
        return pressable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (pressable() && !canvas()->isEnabled())
            s.disabled = true;
        return s;
    }
    int childCount() const override { return QAccessibleWidget::childCount() + partCount(); }
    QAccessibleInterface *child(int index) const override
    {
        // Real child widgets take the first indexes. With 2 widgets and 3 parts, childCount() is 5
        // and index 3 is part 1; indexOfChild and childAt add the same offset.
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const int part = index - widgets;
        if (part >= partCount())
            return nullptr;
        // Fills every gap up to the requested part, so that position i in m_parts always holds the
        // interface of part i: asking for part 2 first registers 0, 1 and 2.
        if (part >= m_parts.size())
            for (int i = int(m_parts.size()); i <= part; ++i)
                m_parts << QAccessible::registerAccessibleInterface(new PartAccess(canvas(), i));
        return QAccessible::accessibleInterface(m_parts[part]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < m_parts.size(); ++i)
            if (QAccessible::accessibleInterface(m_parts[i]) == child)
                return QAccessibleWidget::childCount() + i;
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Part rects are in the widget's own coordinates, while the query comes in screen
        // coordinates.
        const QPoint at = canvas()->mapFromGlobal(QPoint(x, y));
        const std::vector<AccessPart> parts = partsOf(canvas());
        // Where parts overlap, the first in the list wins, and a part wins over a child widget
        // beneath the same point. A part with an empty rect contains no point and is never hit.
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].rect.contains(at))
                return child(QAccessibleWidget::childCount() + int(i));
        return QAccessibleWidget::childAt(x, y);
    }
    QStringList actionNames() const override
    {
        if (pressable() && canvas()->isEnabled())
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && pressable()) {
            pressAt(canvas(), QPointF(canvas()->rect().center()));
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    int partCount() const { return int(partsOf(canvas()).size()); }
    mutable QList<QAccessible::Id> m_parts;
};

class WheelAccess : public QAccessibleWidget {
public:
    explicit WheelAccess(ProgressWheel *wheel) : QAccessibleWidget(wheel, QAccessible::Animation) {}
    // Shown only while its work runs, and then it turns.
    bool turning() const { return !widget()->isHidden(); }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Rests on isHidden(), which looks at the wheel itself: a wheel inside a window that isn't
        // shown still reads as busy unless it was hidden.
        s.busy = turning();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        // A description set on the widget takes precedence over the running or stopped text.
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return turning() ? QStringLiteral("Running") : QStringLiteral("Stopped");
        return QAccessibleWidget::text(t);
    }
};

class ArrowsAccess : public QAccessibleWidget {
public:
    explicit ArrowsAccess(UpDownArrows *arrows) : QAccessibleWidget(arrows, QAccessible::SpinBox) {}
    UpDownArrows *arrows() const { return static_cast<UpDownArrows *>(widget()); }
    QStringList actionNames() const override
    {
        if (!widget()->isEnabled())
            return {};
        return {increaseAction(), decreaseAction()};
    }
    // The same handlers a press on the upper or lower arrow runs.
    void doAction(const QString &name) override
    {
        if (!widget()->isEnabled())
            return;
        // A direction without a handler does nothing, though its action is still offered.
        if (name == increaseAction() && arrows()->Up)
            arrows()->Up();
        else if (name == decreaseAction() && arrows()->Down)
            arrows()->Down();
    }
};

} // namespace

void pressAt(QWidget *owner, QPointF at)
{
    // A mouse event carries both local and screen positions, and handlers may read either.
    const QPointF global = owner->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(owner, &press);
    // The button list holds what is still down after the event: left for the press, none for the
    // release. sendEvent delivers at once, so the press has been handled in full before this.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(owner, &release);
}

QAccessibleInterface *makeArrowsAccess(UpDownArrows *arrows) { return new ArrowsAccess(arrows); }
QAccessibleInterface *makePaintedAccess(QWidget *owner)
{
    // A canvas qualifies even without parts, since it may then be a single button or a picture.
    if (qobject_cast<Canvas *>(owner) || registry().contains(owner))
        return new PaintedAccess(owner);
    return nullptr;
}

void setAccessParts(QWidget *owner, std::function<std::vector<AccessPart>()> parts, bool tabs)
{
    installAccessFactory();
    // Must precede the query below, since makePaintedAccess recognises a widget other than a
    // canvas by its entry here. A second call for the same owner replaces the first entry.
    registry().insert(owner, {std::move(parts), tabs});
    // The key is a bare pointer: without this removal, a later widget at the same address would
    // inherit these parts. The lambda uses the pointer only as a key.
    QObject::connect(owner, &QObject::destroyed, [owner] { registry().remove(owner); });
    // One made before the parts were given is a plain widget's.
    if (!dynamic_cast<PaintedAccess *>(QAccessible::queryAccessibleInterface(owner)))
        dropMadeAccess(owner);
}
QAccessibleInterface *makeWheelAccess(ProgressWheel *wheel) { return new WheelAccess(wheel); }

} // namespace plat
