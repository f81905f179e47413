/*
 * Ties store subscriptions to object lifetimes and decides when a page rebuilds: a change runs the
 * rebuild at once or sets a flag, which the page's next show event or catchUp clears by running
 * it.
 */
#include "app/components/store_page.h"

#include <QEvent>
#include <QWidget>

#include "store/plan_store.h"

namespace nak::app {

StoreListener::StoreListener(PlanStore& store, std::function<void()> onChange)
    : store_(store), id_(store.addListener(std::move(onChange))) {}

StoreListener::~StoreListener() { store_.removeListener(id_); }

namespace {

// The subscription as a child of its owner, ended with it.
class OwnedListener : public QObject {
public:
    OwnedListener(QObject* owner, PlanStore& store, std::function<void()> fn)
        : QObject(owner), listener_(store, std::move(fn)) {}

private:
    StoreListener listener_;
};

}  // namespace

// No pointer is kept: the new object is a child of owner, which deletes it and so ends the
// subscription.
void listenWhile(QObject* owner, PlanStore& store, std::function<void()> onChange) {
    new OwnedListener(owner, store, std::move(onChange));
}

// listener_ is the last member, so it subscribes after the others are set and unsubscribes before
// they are destroyed.
StorePage::StorePage(QWidget* page, PlanStore& store, std::function<void()> rebuild, Hidden hidden)
    : page_(page), rebuild_(std::move(rebuild)), hidden_(hidden), listener_(store, [this] { changed(); }) {
    page_->installEventFilter(this);
}

void StorePage::changed() {
    if (hidden_ == Hidden::Follow || page_->isVisible()) run();
    else waiting_ = true;
}

void StorePage::catchUp() {
    if (waiting_) run();
}

void StorePage::run() {
    // Cleared before the rebuild, so a rebuild that calls catchUp does not start itself again.
    waiting_ = false;
    rebuild_();
}

bool StorePage::eventFilter(QObject* watched, QEvent* event) {
    // Before the page's own show handling, so that it shows the new state.
    if (watched == page_ && event->type() == QEvent::Show && waiting_) run();
    return QObject::eventFilter(watched, event);
}

}  // namespace nak::app
