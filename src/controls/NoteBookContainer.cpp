// The notebook's set-up, its tab operations, and what follows a change of
// its size or of its strip.

#include "controls/NoteBookContainer.h"

#include "platform/text/Text.h"
#include "platform/ui/HeldKeys.h"

#include <QContextMenuEvent>
#include <QPainter>

namespace {

// The page canvas: its paint only draws; the container places everything
// before a paint is asked for.
class NoteBookDisplayCanvas : public QWidget {
public:
    NoteBookDisplayCanvas(NoteBookContainer *owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("NoteBookDisplay"));
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_owner->drawBinding(painter, height());
    }

private:
    NoteBookContainer *m_owner;
};

} // namespace

NoteBookContainer::NoteBookContainer(QWidget *parent) : QWidget(parent)
{
    QWidget::resize(300, 300);
    m_display = new NoteBookDisplayCanvas(this);
    m_display->setGeometry(0, 0, 300, 300);
    m_header = new NoteBookHeader(m_display);
    m_header->setGeometry(0, 0, 59, 24);
    // The strip's own set-up has already given it its blue selection colour.
    m_header->hdrActiveTab = -1;
    m_header->hdrLabelDuplicate = true;
    m_header->hdrLabelSize = 12;
    m_header->tabRotateStep = 5;
    m_header->hdrSpiral = true;
    connect(m_header, &NoteBookHeader::layoutChanged, this, &NoteBookContainer::layoutPage);

    // Opening: no close boxes until a tab is added through the container.
    m_header->hdrClose = false;
    initEnhancedTabPanel({QString(), {}, {}, QString(), false, false, false, QString(), Qt::black, Qt::black});

    plat::InstallHeldKeys();
    m_keyHandler = plat::AddKeyHandler([this](QObject *target, QKeyEvent *event) {
        auto *widget = qobject_cast<QWidget *>(target);
        if (!widget || widget->window() != window() || !isVisibleTo(window()))
            return false;
        // A control of the window outside the notebook (a text field over
        // the page) handles its own keys, typing included.
        if (widget != window() && !isAncestorOf(widget))
            return false;
        return Event_KeyDown(event->text());
    });
}

NoteBookContainer::~NoteBookContainer() { plat::RemoveKeyHandler(m_keyHandler); }

void NoteBookContainer::initEnhancedTabPanel(const NoteBookHeader::TabArgs &args)
{
    m_header->loadKeyCodes();
    if (!args.label.isEmpty())
        addHdrTab(args);
    m_header->hdrLabelSize = 12;
    m_header->hdrLabelDuplicate = true;
}

// A note is known by its equity id when it has one (the journal too); a
// tab without an id by its whole label, blanks at its ends and case aside.
int NoteBookContainer::findDuplicate(const NoteBookHeader::TabArgs &args) const
{
    if (!m_header->hdrLabelDuplicate)
        return -1;
    const QString id = args.id.toString();
    const QString label = plat::Trim(args.label);
    for (int i = 0; i < m_header->tabList.size(); ++i) {
        const NoteTab &t = *m_header->tabList[i];
        if (!id.isEmpty() ? t.labelID.toString() == id
                          : plat::Trim(t.label).compare(label, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void NoteBookContainer::addHdrTab(const NoteBookHeader::TabArgs &args)
{
    if (const int i = findDuplicate(args); i >= 0) {
        m_header->recalcFocus(m_header->tabList[i]->label, i);
        m_header->selectTab(i);
        return;
    }
    m_header->hdrClose = true;
    m_header->add(args);
}

void NoteBookContainer::insertHdrTab(const NoteBookHeader::TabArgs &args)
{
    if (const int i = findDuplicate(args); i >= 0) {
        m_header->recalcFocus(m_header->tabList[i]->label, i);
        m_header->selectTab(i);
        return;
    }
    m_header->insert(args);
}

void NoteBookContainer::editHdrTabLabel(const QString &label, int index)
{
    m_header->editTabLabel(label, index);
}

void NoteBookContainer::removeHdrTab(int index)
{
    m_header->remove(index);
    layoutPage();
    update();
    m_display->update();
}

void NoteBookContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_display->setGeometry(0, 0, width(), height());
    m_header->resize(height());
    layoutPage();
}

void NoteBookContainer::contextMenuEvent(QContextMenuEvent *event)
{
    const int j = m_header->tabMenu(event->globalPos());
    if (j >= 0)
        m_header->moveToTab(j, m_header->tabList[j]->label);
    event->accept();
}

void NoteBookContainer::layoutPage()
{
    if (m_layingOut)
        return;
    m_layingOut = true;
    m_header->hdrMinimumWidth = m_header->hdrWidth();
    placeStrip(m_display->y() + 14);
    findObjectSetWidth(width() - m_header->hdrMinimumWidth);
    m_layingOut = false;
    m_display->update();
}
