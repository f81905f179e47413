// A room's close-up leaves out what lies wholly beyond its picture. What
// is left out must never have reached a pixel: the close-up painted on its
// own equals the same close-up painted in the middle of a picture three
// times its size, where far more of the floor is drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "drawings/blueprint.h"
#include "engine/pipeline.h"

namespace {

using nak::Dyn;

QImage closeUp(const Dyn& plan, const std::string& floor, const QRectF& focus, int margin) {
    const int w = 300, h = 150;
    QImage img(w + 2 * margin, h + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(margin, margin);
    nak::draw::paintBlueprint(p, QRectF(0, 0, w, h), plan, floor, {}, focus);
    p.end();
    return img.copy(margin, margin, w, h);
}

TEST(CloseUpPixels, WhatIsLeftOutNeverReachedThePicture) {
    nak::PlanInput shop;
    shop.biz = "retail";
    shop.homeAbove = 1;
    nak::PlanInput tilted;
    tilted.tilt = 17;
    tilted.facing = "NE";
    tilted.bedrooms = 4;
    for (const nak::PlanInput& in : {nak::PlanInput{}, shop, tilted}) {
        const Dyn plan = nak::housePlanToDyn(*nak::buildHouse(in))["plan"];
        int rooms = 0;
        for (const Dyn& e : plan["rooms_floors"])
            for (const Dyn& r : e[1]["rects"]) {
                const QRectF focus(r["x"].get<double>(), r["y"].get<double>(), r["w"].get<double>(),
                                   r["h"].get<double>());
                const std::string floor = e[0];
                const QImage alone = closeUp(plan, floor, focus, 0);
                const QImage within = closeUp(plan, floor, focus, 300);
                // Painting at an offset may round an edge pixel one level
                // or two a few levels differently; a label or a piece left out differs by
                // far more.
                int differ = 0, maxd = 0;
                for (int y = 0; y < alone.height(); ++y)
                    for (int x = 0; x < alone.width(); ++x) {
                        const QRgb a = alone.pixel(x, y), b = within.pixel(x, y);
                        const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                                std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                        if (d > 24) ++differ;
                        maxd = std::max(maxd, d);
                    }
                EXPECT_EQ(differ, 0) << in.biz << " " << floor << " " << r["label"] << ", by up to " << maxd;
                ++rooms;
            }
        EXPECT_GT(rooms, 6);
    }
}

}  // namespace
