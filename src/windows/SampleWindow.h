#pragma once
// The first-run window that offers the sample portfolio; its download and
// import are started from its own button.

namespace SampleWindow {
// Shows the offer.
void Show();
} // namespace SampleWindow
