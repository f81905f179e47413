#pragma once
// For the start-up measurement: with NAKSHARA_MARK_FIRST_PLAN set, the
// program writes "first plan painted <ns>" (the wall clock in nanoseconds
// since 1970) on its error output once the Plan tab's drawing has first been
// painted and flushed to the screen. Without the variable nothing is watched;
// set to "quit", the process ends right after writing the mark.
class QApplication;

namespace nak::app {

void markFirstPlanPaint(QApplication& qapp);

}  // namespace nak::app
