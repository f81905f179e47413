#pragma once
// A started window over throw-away settings (an INI file in a temporary
// folder), with a small Hindi catalogue, for the window's tests.
#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/app_window.h"
#include "app/shell.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"

namespace nak::testing_support {

inline constexpr const char* kTestCatalog = R"json({
  "en": {},
  "hi": {"Plot": "प्लॉट", "Plan": "नक्शा", "Details": "विवरण", "3D & services": "3D और सेवाएँ",
         "Vediza Nakshara": "वेदिज़ा नक्शा", "Length (ft)": "लंबाई (फ़ुट)", "Premise type": "परिसर का प्रकार",
         "Home": "घर"}
})json";

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<QSettingsStore>(dir.filePath("settings.ini"));
        loadCatalogText(kTestCatalog);
        setLang("en", settings.get());
        tarvi = std::make_unique<TarviLink>();
        open();
    }
    void TearDown() override {
        window.reset();
        store.reset();
        tarvi.reset();
        setLang("en", nullptr);
    }

    // A new window (and store) over the same settings, started and shown.
    void open(QSize size = QSize(1280, 800), app::Link link = {}) {
        window.reset();
        store = std::make_unique<PlanStore>(settings.get());
        window = std::make_unique<app::NaksharaApp>(*store, *settings, *tarvi, std::move(link));
        window->resize(size);
        window->show();
        bool ready = false;
        window->start([&] { ready = true; });
        for (int i = 0; i < 200 && !ready; ++i) QTest::qWait(5);
        ASSERT_TRUE(ready);
        QApplication::processEvents();
    }

    app::HomeShell* shell() const { return window->shell(); }

    // Lets deferred deletions and layouts run.
    static void settle() {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    // Answers the next modal dialog (a question, a file dialog) as a user
    // would, once it shows: `answer` gets the dialog and clicks or types.
    static void answerNextDialog(std::function<void(QWidget*)> answer) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, answer] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible()) return;
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        });
        timer->start();
    }
    // Clicks the button of a question that reads `text`.
    static void clickButton(QWidget* dialog, const QString& text) {
        for (auto* b : dialog->findChildren<QAbstractButton*>())
            if (b->text().remove('&') == text) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    // Picks the entry with this data as a user does: moves to it and activates it.
    static void choose(QComboBox* box, const QVariant& data) {
        const int i = box->findData(data);
        ASSERT_GE(i, 0) << data.toString().toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }

    QTemporaryDir dir;
    std::unique_ptr<TarviLink> tarvi;  // this test's family link
    std::unique_ptr<QSettingsStore> settings;
    std::unique_ptr<PlanStore> store;
    std::unique_ptr<app::NaksharaApp> window;
};

}  // namespace nak::testing_support
