#include "app/shell.h"

#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/components/accessible.h"
#include "app/components/cards.h"
#include "app/components/elided_label.h"
#include "app/components/focus_memo.h"
#include "app/tarvi_apps_button.h"
#include "app/components/icons.h"
#include "app/components/layout.h"
#include "app/components/nav.h"
#include "app/components/store_page.h"
#include "app/pages/build_screen.h"
#include "app/pages/details_screen.h"
#include "app/pages/plan_screen.h"
#include "app/pages/plot_screen.h"
#include "app/pages/plot_shape.h"
#include "app/plan_view.h"
#include "app/text.h"
#include "app/theme.h"
#include "link/tarvi_env.h"
#include "link/tarvi_update.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

struct TabInfo {
    const char* label;
    Icon icon;
};
// The position in this table is the tab index, so it must match the page order in makePage. The
// labels are translated with T when they are shown, because the language can change while the
// program runs.
constexpr std::array<TabInfo, 4> kTabs = {{{TN("Plot"), Icon::Crop},
                                           {TN("Plan"), Icon::Architecture},
                                           {TN("Details"), Icon::Table},
                                           {TN("3D & services"), Icon::Box3D}}};

QToolButton* titleButton(const QIcon& icon, const QString& tip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setIcon(icon);
    b->setIconSize(QSize(22, 22));
    b->setToolTip(tip);
    // The button may show only an icon, so the tooltip text also serves as its name for screen
    // readers.
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

}  // namespace

HomeShell::HomeShell(PlanStore& store, TarviLink& link, ShellHost host, bool openOnPlan, QWidget* parent)
    : QWidget(parent), store_(store), link_(link), host_(std::move(host)), tab_(openOnPlan ? PlanTab : PlotTab) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    setMinimumWidth(kMinWidth);
    // Ctrl+1 … Ctrl+4 and Ctrl+N are the window's menu entries.
    build();
    listener_ = std::make_unique<StoreListener>(store_, [this] { tellHeadline(); });
    tellHeadline();
}

HomeShell::~HomeShell() = default;

// A theme or language change builds the content again: the control that had
// the focus has it again.
void HomeShell::rebuild() {
    const FocusSpot spot = focusSpot(content_);
    build();
    restoreFocus(content_, spot);
}

// After each re-plan a listening reader hears the headline figures (plot
// area, built-up, cost), once per change, wherever the focus is.
void HomeShell::tellHeadline() {
    QString text;
    if (const auto& cur = store_.current()) {
        const std::vector<StatValue> stats = summaryStats(cur->plan, cur->cost);
        QStringList parts;
        for (size_t i : {size_t(0), size_t(2), size_t(5)})
            if (i < stats.size()) parts << stats[i].title + QStringLiteral(": ") + stats[i].value;
        text = parts.join(QStringLiteral(" · "));
    } else {
        text = T("Enter plot dimensions or draw a boundary first.");
    }
    if (text == headline_) return;
    const bool first = headline_.isEmpty();
    headline_ = text;
    if (!first) announce(this, text);
}

void HomeShell::build() {
    QWidget* old = content_;
    // The pages' own state outlives the pages: the floor and the drawing
    // shown on the Plan tab, and the free-form canvas's span.
    if (auto* plan = static_cast<PlanScreen*>(pageWidgets_[PlanTab])) {
        pageState_.floor = plan->selectedFloor();
        pageState_.zoneMode = plan->zoneMode();
    }
    if (auto* plot = static_cast<PlotScreen*>(pageWidgets_[PlotTab]))
        pageState_.canvasSpan = plot->freeformSection()->spanFeet();
    content_ = new QWidget(this);
    auto* col = new QVBoxLayout(content_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(makeTitleBar());

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    std::vector<NavItem> items;
    const HudColors c = colorsOf(this);
    for (const TabInfo& t : kTabs) items.push_back({T(t.label), hudIcon(t.icon, c.muted, c.accent)});
    rail_ = new NavBar(true, items, [this](int i) { setTab(i); }, content_);
    bottom_ = new NavBar(false, items, [this](int i) { setTab(i); }, content_);
    divider_ = new QFrame(content_);
    divider_->setProperty("divider", true);
    divider_->setFixedWidth(1);
    pages_ = new QStackedWidget(content_);
    for (int i = 0; i < 4; ++i) {
        auto* bg = new HudBackground(pages_);
        auto* scroll = new QScrollArea(bg);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // A page wider than a narrow window (a table in a long script)
        // scrolls sideways rather than being cut at the right.
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setVerticalScrollBar(new SlimScrollBar(scroll));
        scroll->setHorizontalScrollBar(new SlimScrollBar(scroll, Qt::Horizontal));
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setAccessibleName(T(kTabs[size_t(i)].label));
        pageWidgets_[i] = nullptr;
        scrolls_[i] = scroll;
        laidOut_[i] = false;
        paintedTo_[i] = -1;
        bg->setChild(scroll);
        pages_->addWidget(bg);
    }
    body->addWidget(rail_);
    body->addWidget(divider_);
    body->addWidget(pages_, 1);
    col->addLayout(body, 1);
    col->addWidget(bottom_);
    layout()->addWidget(content_);
    if (old) old->hide();
    if (old) old->deleteLater();
    if (old) layout()->removeWidget(old);
    warmed_ = 0;
    fontsWarm_ = false;
    showTab(tab_);
    applyWidth();
    // The page in front paints first; the warm-up starts after that paint.
    for (int i = 0; i < 4; ++i) pages_->widget(i)->installEventFilter(this);
}

QWidget* HomeShell::ensurePage(int index) {
    if (index < 0 || index > 3 || !scrolls_[index]) return nullptr;
    if (!pageWidgets_[index]) {
        QWidget* p = makePage(index);
        pageWidgets_[index] = p;
        scrolls_[index]->setWidget(p);
        p->setAutoFillBackground(false);
    }
    return pageWidgets_[index];
}

bool HomeShell::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Paint && pages_ && pages_->indexOf(qobject_cast<QWidget*>(o)) >= 0) {
        for (int i = 0; i < 4; ++i) pages_->widget(i)->removeEventFilter(this);
        if (!warming_ && warmed_ < 4) {
            warming_ = true;
            QTimer::singleShot(0, this, [this] { warmNext(); });
        }
    }
    return QWidget::eventFilter(o, e);
}

void HomeShell::warmNext() {
    warming_ = false;
    if (!pages_) return;
    if (!fontsWarm_) {
        // The language's fonts in every weight first: the first repaint
        // after an edit does not load them.
        warmFontsFor(appLang());
        fontsWarm_ = true;
        warming_ = true;
        QTimer::singleShot(0, this, [this] { warmNext(); });
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // The tab in front, then the others from left to right.
        const int index = i == 0 ? tab_ : (i <= tab_ ? i - 1 : i);
        if (laidOut_[index]) continue;
        QWidget* bg = pages_->widget(index);
        if (!pageWidgets_[index]) {
            ensurePage(index);
        } else if (index == tab_) {
            laidOut_[index] = true;
            ++warmed_;
        } else if (paintedTo_[index] < 0) {
            // Sized and laid out for the window, as it will show.
            bg->setGeometry(pages_->currentWidget()->geometry());
            (void)bg->grab(QRect(0, 0, 1, 1));  // the pending moves and resizes
            for (QWidget* w : bg->findChildren<QWidget*>())
                if (w->layout()) w->layout()->activate();
            paintedTo_[index] = 0;
        } else {
            // Painted off screen a band at a time, so its first showing finds
            // its texts measured and its drawings drawn.
            constexpr int kBand = 160;
            (void)bg->grab(QRect(0, paintedTo_[index], bg->width(), kBand));
            paintedTo_[index] += kBand;
            if (paintedTo_[index] >= bg->height()) {
                laidOut_[index] = true;
                ++warmed_;
            }
        }
        warming_ = warmed_ < 4;
        if (warming_) QTimer::singleShot(0, this, [this] { warmNext(); });
        return;
    }
}

QWidget* HomeShell::makeTitleBar() {
    const HudColors c = colorsOf(this);
    auto* bar = new QWidget(content_);
    bar->setObjectName("titleBar");
    bar->setAttribute(Qt::WA_StyledBackground, true);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(14, 6, 8, 6);
    row->setSpacing(6);
    auto* icon = new QLabel(bar);
    icon->setPixmap(hudIcon(Icon::Architecture, c.accent).pixmap(QSize(24, 24), devicePixelRatioF()));
    row->addWidget(icon);
    auto* title = new ElidedLabel(bar);
    title->setFont(uiFont(17, 700));
    row->addWidget(title, 1);
    titleLabel_ = title;

    appsSlot_ = new QWidget(bar);
    auto* appsRow = new QHBoxLayout(appsSlot_);
    appsRow->setContentsMargins(0, 0, 0, 0);
    appsRow->addWidget(new TarviAppsButton(link_, appsSlot_));
    row->addWidget(appsSlot_);

    langButton_ = titleButton(hudIcon(Icon::Translate, c.text), T("Language"), bar);
    langButton_->setText(currentShortLabel());
    for (const LangRow& l : kLangs)
        if (l.code == appLang()) langButton_->setAccessibleName(T("Language") + QStringLiteral(": ") + qs(l.name));
    langButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    langButton_->setFont(uiFont(13, 600));
    langButton_->setPopupMode(QToolButton::InstantPopup);
    auto* langMenu = new QMenu(langButton_);
    auto* group = new QActionGroup(langMenu);
    group->setExclusive(true);
    const std::string now = appLang();
    for (const LangRow& l : kLangs) {
        QAction* a = langMenu->addAction(plain(qs(l.name)));
        a->setCheckable(true);
        a->setChecked(l.code == now);
        a->setData(qs(l.code));
        group->addAction(a);
        const std::string code(l.code);
        connect(a, &QAction::triggered, this, [this, code] {
            if (host_.setLanguage) host_.setLanguage(code);
        });
    }
    langButton_->setMenu(langMenu);
    row->addWidget(langButton_);

    const bool dark = host_.dark ? host_.dark() : true;
    themeButton_ = titleButton(hudIcon(dark ? Icon::Sun : Icon::Moon, c.text), T("Toggle theme"), bar);
    // On while the dark theme is shown: a reader hears the state it flips.
    themeButton_->setCheckable(true);
    themeButton_->setChecked(dark);
    connect(themeButton_, &QToolButton::clicked, this, [this] {
        if (host_.toggleTheme) host_.toggleTheme();
    });
    row->addWidget(themeButton_);

    moreButton_ = titleButton(hudIcon(Icon::More, c.text), T("More"), bar);
    moreButton_->setPopupMode(QToolButton::InstantPopup);
    auto* more = new QMenu(moreButton_);
    QAction* fresh = more->addAction(plain(T("Start a new plot")));
    fresh->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    fresh->setShortcutContext(Qt::WidgetShortcut);
    connect(fresh, &QAction::triggered, this, [this] { startNewPlot(); });
    QAction* about = more->addAction(plain(T("About")));
    connect(about, &QAction::triggered, this, [this] { showAbout(); });
    moreButton_->setMenu(more);
    row->addWidget(moreButton_);
    return bar;
}

QWidget* HomeShell::makePage(int index) {
    switch (index) {
    case PlotTab: {
        auto* plot = new PlotScreen(store_, [this] { setTab(PlanTab); });
        plot->freeformSection()->setSpanFeet(pageState_.canvasSpan);
        return plot;
    }
    case PlanTab: {
        auto* plan = new PlanScreen(store_, nullptr, pageState_.floor, pageState_.zoneMode);
        // A warning line opens Details at its card.
        plan->onOpenDetails = [this](int card) {
            setTab(DetailsTab);
            if (auto* d = dynamic_cast<DetailsScreen*>(page(DetailsTab))) d->showCard(card);
        };
        return plan;
    }
    case DetailsTab: return new DetailsScreen(store_, link_);
    default: return new BuildScreen(store_);
    }
}

QWidget* HomeShell::page(int index) const { return const_cast<HomeShell*>(this)->ensurePage(index); }

void HomeShell::setTab(int index) {
    if (index < 0 || index > 3) return;
    // A tab chosen while the apps page is over the window shows that tab.
    closeTarviAppsPage(window());
    showTab(index);
}

void HomeShell::showTab(int index) {
    // Focus inside the page that goes (the Design button, a shortcut pressed
    // in a form) moves to the page that comes, not to nowhere.
    QWidget* f = QApplication::focusWidget();
    const bool inPage = f && pages_ && pages_->isAncestorOf(f) && index != tab_;
    tab_ = index;
    ensurePage(index);
    if (pages_) pages_->setCurrentIndex(index);
    if (rail_) rail_->setCurrent(index);
    if (bottom_) bottom_->setCurrent(index);
    updateTitle();
    if (inPage) focusPage();
}

void HomeShell::finishPage(int index) const {
    // Only the Details page has work to finish. For other pages, and for the null that page gives
    // on a bad index, the cast yields null and nothing happens.
    if (auto* d = dynamic_cast<DetailsScreen*>(page(index))) d->finish();
}

QString HomeShell::titleText() const { return titleLabel_ ? titleLabel_->text() : QString(); }

void HomeShell::updateTitle() {
    if (!titleLabel_) return;
    QString s = T("Vediza Nakshara");
    if (wide_) s += QStringLiteral(" · ") + T(kTabs[tab_].label);
    titleLabel_->setText(s);
    // A reader hears the window's title with the tab it shows, at every width.
    setWindowPlace(window(), T(kTabs[tab_].label));
}

void HomeShell::applyWidth() {
    // wide_ must be set before updateTitle runs, because the title depends on it.
    wide_ = width() >= kWideWidth;
    if (rail_) {
        rail_->setVisible(wide_);
        divider_->setVisible(wide_);
        bottom_->setVisible(!wide_);
    }
    updateTitle();
}

void HomeShell::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The bars are switched only when the width crosses the threshold, not on each resize step.
    if ((e->size().width() >= kWideWidth) != wide_) applyWidth();
}

void HomeShell::focusPage() {
    QWidget* p = page(tab_);
    if (!p) return;
    // The focus chain is circular and runs through the whole window, so the walk ends on returning
    // to the page and skips widgets outside it. isVisibleTo(p) judges visibility relative to the
    // page, so it also works before the window is shown.
    for (QWidget* w = p->nextInFocusChain(); w && w != p; w = w->nextInFocusChain()) {
        if (!p->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(p)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void HomeShell::startNewPlot() {
    if (host_.newPlan) host_.newPlan();
    else store_.reset();
}

QString HomeShell::aboutText() const {
    QString s = T("Draws a Vediza-designed Nakshara for your plot — a home, shop, showroom, office, restaurant, clinic, "
                  "factory or mall: every floor furnished and dimensioned, with the bylaw check, cost estimate, 3D view "
                  "and service layouts. It works offline and is the same planner as the Tarvi web service.");
    const QString base = host_.serviceBase ? host_.serviceBase() : QString();
    // The service address is added in brackets only when the host supplies one that is not empty.
    if (!base.isEmpty()) s += QStringLiteral(" (") + base + QStringLiteral(")");
    return s;
}

QString HomeShell::versionText() {
    return T("Version") + QStringLiteral(" " NAKSHARA_VERSION " (%1) · ").arg(kTarviBuild) + T("Build date") +
           QLatin1Char(' ') + qs(tarviBuildDate(kTarviBuild));
}

void HomeShell::showAbout() {
    QMessageBox::about(this, T("Vediza Nakshara"), aboutText() + QStringLiteral("\n\n") + versionText());
}

}  // namespace nak::app
