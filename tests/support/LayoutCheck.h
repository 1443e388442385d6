#pragma once
// Whether a window's texts fit their controls: walks every shown control of
// a window and reports each text that its rectangle cuts in its own font
// (labels, buttons, check and radio boxes, group-box titles, tab labels),
// each picture a label cuts, whatever a canvas draws past its edges (its
// captions and pictures), each control cut by the edge of the control that
// holds it, each pair of shown controls that overlap, and each menu bar,
// tool bar or tab bar that shows its overflow or scroll buttons.
//
// Controls are measured as the style draws them (its frame, margins and
// indicator), in the font each control has, so a test run on the fonts CI
// installs checks what a user of those fonts sees.

#include <QList>
#include <QString>
#include <vector>

class QWidget;

namespace testsupport {

struct LayoutFault {
    QString widget; // the control's object name, or its class and text
    QString what;   // what does not fit, with the sizes measured
};

// The faults of every shown control of `window`. Two controls may overlap
// when the design stacks them: list either (or a control holding it) in
// `stacked`. A control never overlaps the controls it holds, nor a frame
// (a group box, a plain panel) that holds it whole.
std::vector<LayoutFault> layoutFaults(QWidget *window, const QList<QWidget *> &stacked = {});

// One line per fault, for a test's failure message.
QString describe(const std::vector<LayoutFault> &faults);

} // namespace testsupport
