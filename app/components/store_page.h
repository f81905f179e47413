#pragma once
// How a page follows the store. A `StoreListener` is a subscription that ends
// with its holder, so that a page that is gone is never called. A
// `StorePage` runs the page's rebuild after each change while the page is on
// screen; while it is hidden the changes wait, and the rebuild runs once,
// from the store's state of that moment, when the page is next shown. The
// page of the inputs themselves keeps its boxes in step even while hidden
// (`Hidden::Follow`): they are the inputs' only other copy.
#include <QObject>
#include <functional>

class QWidget;

namespace nak {
class PlanStore;
}

namespace nak::app {

class StoreListener {
public:
    StoreListener(PlanStore& store, std::function<void()> onChange);
    ~StoreListener();
    StoreListener(const StoreListener&) = delete;
    StoreListener& operator=(const StoreListener&) = delete;

private:
    PlanStore& store_;
    int id_;
};

// Calls onChange after each change of the store for as long as owner lives.
void listenWhile(QObject* owner, PlanStore& store, std::function<void()> onChange);

class StorePage : public QObject {
public:
    enum class Hidden { Wait, Follow };
    // page: the widget whose being on screen counts; rebuild: brings it up
    // to date with the store. Hold it as a member of the page, so that it
    // ends with the page.
    StorePage(QWidget* page, PlanStore& store, std::function<void()> rebuild, Hidden hidden = Hidden::Wait);

    // True while a change of the store waits for the page to be shown.
    bool waiting() const { return waiting_; }
    // Runs a waiting rebuild now (a part of the page is asked for, or the
    // whole page is to be pictured).
    void catchUp();
    // The page is out of date: rebuilt now when on screen, else when shown.
    void changed();
    // A part of the page, asked for: the page catches up first.
    template <class T>
    const T& upToDate(const T& part) {
        catchUp();
        return part;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();

    QWidget* page_;
    std::function<void()> rebuild_;
    Hidden hidden_;
    bool waiting_ = false;
    StoreListener listener_;
};

}  // namespace nak::app
