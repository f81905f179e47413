#pragma once
// A paint device that records instead of rasterising: every filled or
// stroked shape and every label, in drawing order, in canvas pixels. The
// drawings are checked on this list rather than on pixels.
//
// Entries (colours "#rrggbb", or "#rrggbbaa" when not opaque; null = none):
//   {"kind":"rect","x","y","w","h","fill","stroke","width"}
//   {"kind":"roundrect","x","y","w","h","radius","fill","stroke","width"}
//   {"kind":"ellipse","cx","cy","rx","ry","fill","stroke","width"}
//   {"kind":"line","x1","y1","x2","y2","stroke","width"}
//   {"kind":"polyline"|"polygon","points":[[x,y],...],"fill","stroke","width"}
//   {"kind":"path","subpaths":[[[x,y],...],...],"evenodd","fill","stroke","width"}
//   {"kind":"text","text","lines":[...],"x","y","size","weight","italic",
//    "color","align":"left"|"centre"|"right","halo","box":[x,y,w,h]}
// A rotated rectangle or ellipse is recorded as a polygon or path.
#include <memory>

#include <QPaintDevice>
#include <QPainter>
#include <QSize>

#include "engine/dyn.h"

namespace nak::draw {

class RecordingEngine;

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size);
    ~RecordingDevice() override;
    QPaintEngine* paintEngine() const override;

    QSize size() const { return size_; }
    const Dyn& items() const { return items_; }
    Dyn takeItems();

    // Called by the kit: a label as it was meant (string, anchor,
    // alignment); the glyphs and halo drawn for it are not recorded again.
    void noteText(Dyn entry) { items_.push_back(std::move(entry)); }
    void setMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    // The next path drawn is a rounded rectangle of this corner radius.
    void hintRoundRect(double radius) { roundRadius_ = radius; }

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    friend class RecordingEngine;
    QSize size_;
    Dyn items_ = Dyn::array();
    bool muted_ = false;
    double roundRadius_ = -1;
    std::unique_ptr<RecordingEngine> engine_;
};

// The recorder a painter draws on, or null.
RecordingDevice* recorderOf(QPainter& p);
// A colour as recorded: "#rrggbb", or "#rrggbbaa" below full alpha.
std::string colourText(const QColor& c);

}  // namespace nak::draw
