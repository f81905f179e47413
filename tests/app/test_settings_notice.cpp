// When the settings cannot be written at all, the window says so once, at
// the bottom, in the user's language; the edits stay in the window.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/app_window.h"
#include "app/tarvi_setup.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"

namespace {

constexpr const char* kText = "Settings cannot be saved — your changes last only until you close the app.";

TEST(SettingsNotice, ASaveTheDiskRefusesIsToldOnce) {
    QTemporaryDir dir;
    {
        QFile blocker(dir.filePath("blocked"));  // a file where the settings folder should be
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    nak::loadCatalogText(std::string(R"({"en":{},"hi":{")") + kText + R"(":"सेटिंग्स सहेजी नहीं जा सकतीं"}})");
    nak::setLang("hi", nullptr);
    nak::QSettingsStore settings(dir.filePath("blocked/settings.ini"));
    nak::PlanStore store(&settings);
    nak::TarviLink link;
    nak::app::NaksharaApp window(store, settings, link, {});
    nak::app::installTarviLink(&window, link, store, settings);
    nak::app::tellSettingsFailures(&window, settings);
    window.resize(1280, 800);
    window.show();
    bool ready = false;
    window.start([&] { ready = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready; }, 3000));
    auto* bar = window.findChild<nak::app::TarviNoticeBar*>();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isVisible());
    // The user starts a new plot (Ctrl+N): the save fails, the window says so.
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 3000));
    EXPECT_EQ(bar->text(), QString::fromUtf8("सेटिंग्स सहेजी नहीं जा सकतीं"));
    // dismissed, it does not come back on the next failing save
    for (QPushButton* b : bar->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("✕")) QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_FALSE(bar->isVisible());
    store.update([](nak::SavedInput& in) { in.bedrooms = 4; });
    EXPECT_FALSE(settings.flush());
    QTest::qWait(100);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(store.in().bedrooms, 4);  // the edit stays in the window
    nak::setLang("en", nullptr);
}

}  // namespace
