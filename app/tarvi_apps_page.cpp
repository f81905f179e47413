#include "app/tarvi_apps_page.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QKeyEvent>
#include <QShortcut>
#include <QToolButton>

#include "app/components/accessible.h"
#include "app/components/cards.h"
#include "app/components/focus_memo.h"
#include "app/tarvi_update_dialog.h"
#include "app/text.h"
#include "app/theme.h"
#include "link/tarvi_env.h"
#include "link/tarvi_link_text.h"
#include "link/tarvi_registry.h"
#include "store/tarvi_profile.h"

namespace nak::app {

namespace {

QString R(const char* s) { return qs(rt(s)); }

void say(TarviLink& link, const std::string& text) {
    if (const auto& n = tarviEnv(link).notify) n({text, "", nullptr, 4000, false});
}

std::string trimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

const char* labelOf(const std::string& key) {
    // The labels are source texts; connectCard() translates them through R(). A new key in
    // tarviProfileKeys() needs a row here to get its label.
    static const std::pair<const char*, const char*> kLabels[] = {
        {"name", "Name"},         {"dob", "Date of birth"},         {"mobile", "Mobile"},
        {"business", "Business"}, {"vehicle", "Vehicle no."},       {"plot_l", "Plot length (ft)"},
        {"plot_b", "Plot breadth (ft)"}, {"bearing", "Bearing (°)"}, {"facing", "Facing"}};
    for (const auto& [k, l] : kLabels)
        if (key == k) return l;
    return "";
}

// Makes a word-wrapping label, so a long translation grows downwards instead of widening the page.
// The muted colour is taken from the parent's colours once, at creation.
QLabel* text(const QString& s, double size, int weight, QWidget* parent, bool muted = false) {
    auto* l = new QLabel(s, parent);
    l->setFont(uiFont(size, weight));
    l->setWordWrap(true);
    if (muted) l->setStyleSheet(QStringLiteral("color:%1;").arg(colorsOf(parent).muted.name()));
    return l;
}

QProgressBar* spinner(QWidget* parent, int width = 60) {
    auto* p = new QProgressBar(parent);
    // Equal minimum and maximum make Qt draw a moving busy bar instead of a percentage.
    p->setRange(0, 0);
    p->setTextVisible(false);
    p->setFixedSize(width, 6);
    return p;
}

// A card row that acts as a button: a click, or Enter, Return or Space
// while it has the focus.
class Tile : public HudPanel {
public:
    std::function<void()> onClick;
    explicit Tile(QWidget* parent) : HudPanel(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleRole(this, QAccessible::Button);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick) onClick();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && onClick) {
            onClick();
            return;
        }
        HudPanel::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent* e) override {
        HudPanel::paintEvent(e);
        if (!hasFocus()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colorsOf(this).accent, 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(kPanelHalo, kPanelHalo, -kPanelHalo, -kPanelHalo), 16, 16);
    }
};

}  // namespace

TarviAppsPage::TarviAppsPage(TarviLink& link, QWidget* parent) : QWidget(parent), link_(link) {
    setObjectName("tarviAppsPage");
    setAttribute(Qt::WA_StyledBackground, true);
    setAutoFillBackground(true);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName("titleBar");
    bar->setAttribute(Qt::WA_StyledBackground, true);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    auto* back = new QToolButton(bar);
    back->setObjectName("tarviBack");
    back->setText(QStringLiteral("←"));
    back->setFont(uiFont(20, 600));
    back->setAutoRaise(true);
    back->setToolTip(T("Back"));
    back->setAccessibleName(T("Back"));
    connect(back, &QToolButton::clicked, this, [this] { closePage(); });
    back->setFocusPolicy(Qt::StrongFocus);
    // Escape goes back, wherever the focus is on the page.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { closePage(); });
    row->addWidget(back);
    row->addWidget(text(R("Tarvi apps"), 18, 700, bar), 1);
    col->addWidget(bar);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAccessibleName(R("Tarvi apps"));
    auto* inner = new QWidget(scroll);
    list_ = new QVBoxLayout(inner);
    list_->setContentsMargins(16, 12, 16, 16);
    list_->setSpacing(12);
    scroll->setWidget(inner);
    col->addWidget(scroll, 1);

    connect(&tarviCounters(link_), &TarviCounters::registryVersionChanged, this, [this] {
        available_ = installedTarviApps(link_);
        rebuild();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive && !checking_) checkForUpdates();
    });
    if (parent) parent->installEventFilter(this);
    load();
}

bool TarviAppsPage::eventFilter(QObject* o, QEvent* e) {
    if (o == parentWidget() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(o, e);
}

void TarviAppsPage::closePage() {
    hide();
    deleteLater();
    if (opener_ && opener_->isVisible()) opener_->setFocus(Qt::OtherFocusReason);
}

// Tab and Shift+Tab go round the page's own controls, never to the window underneath.
bool TarviAppsPage::focusNextPrevChild(bool next) { return cycleFocus(this, next); }

void TarviAppsPage::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
        closePage();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TarviAppsPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colorsOf(this).window);
}

void TarviAppsPage::load() {
    rebuild();
    QPointer<TarviAppsPage> self(this);
    ensureTarviRegistry(link_, [self] {
        if (!self) return;
        self->available_ = installedTarviApps(self->link_);
        TarviDetails d;
        for (const auto& [k, v] : loadTarviProfile()) d[k] = v;
        for (const auto& [k, v] : tarviProfileOf(self->link_))
            if (!trimmed(v).empty()) d[k] = v;
        self->details_ = d;
        self->rebuild();
        self->checkForUpdates();
    });
}

void TarviAppsPage::checkForUpdates() {
    checking_ = true;
    rebuild();
    QPointer<TarviAppsPage> self(this);
    tarviSelfUpdate(link_, true, [self](std::optional<TarviUpdate> u) {
        if (!self) return;
        self->others_ = tarviOtherUpdates();
        int count = u ? 1 : 0;
        for (const auto& o : self->others_)
            if (!o.install) ++count;
        tarviCounters(self->link_).setUpdateCount(count);
        self->self_ = u;
        self->available_ = installedTarviApps(self->link_);
        self->checking_ = false;
        self->rebuild();
    });
}

void TarviAppsPage::rebuild() {
    ++generation_;
    while (QLayoutItem* it = list_->takeAt(0)) {
        if (QWidget* w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
    QWidget* host = list_->parentWidget();
    if (!available_) {
        auto* s = spinner(host, 160);
        list_->addWidget(s, 0, Qt::AlignHCenter);
        list_->addStretch(1);
        return;
    }
    list_->addWidget(connectCard());
    list_->addWidget(updatesCard());
    const auto& apps = tarviApps(link_);
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& a : apps) {
            if (a.id == kTarviSelfId) continue;
            const bool avail = available_->count(a.id) > 0;
            if (avail == (pass == 0)) list_->addWidget(appTile(a, avail));
        }
    list_->addStretch(1);
}

// Shows one chip for each detail that is not blank, in the order of tarviProfileKeys(). With no
// chips there is nothing to send, and the Connect button stays disabled.
QWidget* TarviAppsPage::connectCard() {
    auto* card = new SectionCard(R("Connect my Tarvi apps"));
    card->setObjectName("tarviConnectCard");
    card->body()->addWidget(text(R("Shares these details with every Tarvi app on this device, so you enter them once."), 13, 400, card, true));
    auto* chips = new QWidget(card);
    auto* grid = new QGridLayout(chips);
    grid->setContentsMargins(0, 4, 0, 4);
    int n = 0;
    for (const auto& key : tarviProfileKeys()) {
        auto it = details_.find(key);
        if (it == details_.end() || trimmed(it->second).empty()) continue;
        auto* chip = text(R(labelOf(key)) + QStringLiteral(": ") + qs(trimmed(it->second)), 13, 500, chips);
        chip->setObjectName("tarviChip");
        chip->setStyleSheet(QStringLiteral("QLabel{border:1px solid %1;border-radius:12px;padding:4px 10px;}")
                                .arg(colorsOf(card).outline.name()));
        // Two chips per row: the third one (n = 2) lands in row 1, column 0.
        grid->addWidget(chip, n / 2, n % 2);
        ++n;
    }
    if (n == 0) card->body()->addWidget(text(R("Nothing to share yet — fill in your details in this app first."), 13, 400, card, true));
    else card->body()->addWidget(chips);
    auto* row = new QHBoxLayout;
    auto* button = new QPushButton(QStringLiteral("🔗 ") + R("Connect"), card);
    button->setObjectName("tarviConnect");
    button->setEnabled(!connecting_ && n > 0);
    connect(button, &QPushButton::clicked, this, [this] { connectApps(); });
    row->addWidget(button);
    if (connecting_) row->addWidget(spinner(card));
    row->addStretch(1);
    card->body()->addLayout(row);
    return card;
}

void TarviAppsPage::connectApps() {
    connecting_ = true;
    rebuild();
    TarviDetails clean;
    for (const auto& [k, v] : details_) clean[k] = v;
    const int n = shareTarviProfile(link_, clean);
    connecting_ = false;
    rebuild();
    say(link_, rt(n < 1 ? "No other Tarvi app to connect yet." : "Connected — your other Tarvi apps now have these details."));
}

QWidget* TarviAppsPage::updatesCard() {
    auto* trailing = new QWidget;
    auto* tr = new QHBoxLayout(trailing);
    tr->setContentsMargins(0, 0, 0, 0);
    if (checking_) {
        tr->addWidget(spinner(trailing));
    } else {
        auto* again = new QToolButton(trailing);
        again->setObjectName("tarviCheckAgain");
        again->setText(QStringLiteral("⟳"));
        again->setAutoRaise(true);
        again->setToolTip(R("Check again"));
        again->setAccessibleName(R("Check again"));
        connect(again, &QToolButton::clicked, this, [this] { checkForUpdates(); });
        tr->addWidget(again);
    }
    auto* card = new SectionCard(R("Updates"), QStringLiteral("🔄"), trailing);
    card->setObjectName("tarviUpdatesCard");
    auto addRow = [&](const QString& emoji, const QString& title, const std::optional<TarviUpdate>& u) {
        auto* row = new QHBoxLayout;
        row->addWidget(text(emoji, 24, 400, card));
        auto* texts = new QVBoxLayout;
        texts->addWidget(text(title, 15, 700, card));
        if (u) {
            texts->addWidget(text(R("Released") + " " + qs(tarviBuildDate(u->build)), 13, 400, card, true));
        } else {
            auto* ok = text(QStringLiteral("✔ ") + R("Up to date"), 13, 500, card);
            ok->setStyleSheet(QStringLiteral("color:#2ecc71;"));
            texts->addWidget(ok);
        }
        row->addLayout(texts, 1);
        if (u) {
            auto* b = new QPushButton(R("Update"), card);
            b->setObjectName("tarviUpdate");
            const TarviUpdate up = *u;
            connect(b, &QPushButton::clicked, this, [this, up] { runTarviUpdateWithDialog(link_, this, up); });
            row->addWidget(b);
        }
        card->body()->addLayout(row);
    };
    const TarviApp& me = tarviAppById(link_, kTarviSelfId) ? *tarviAppById(link_, kTarviSelfId) : selfTarviApp();
    addRow(qs(me.emoji), R("This app"), self_);
    for (const auto& o : others_)
        if (!o.install) addRow(qs(o.app.emoji), qs(o.app.name), o);
    if (!checking_ && !self_ && others_.empty())
        card->body()->addWidget(text(R("All your Tarvi apps are up to date."), 13, 400, card, true));
    return card;
}

QWidget* TarviAppsPage::appTile(const TarviApp& app, bool available) {
    auto* tile = new Tile(nullptr);
    tile->setObjectName(QStringLiteral("tarviTile_") + qs(app.id));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(14, 10, 14, 10);
    row->addWidget(text(qs(app.emoji), 28, 400, tile));
    auto* texts = new QVBoxLayout;
    texts->addWidget(text(qs(app.name), 15, 700, tile));
    texts->addWidget(text(qs(tarviAbout(app)), 13, 400, tile, true));
    row->addLayout(texts, 1);
    const TarviUpdate* offer = nullptr;
    for (const auto& o : others_)
        if (o.install && o.app.id == app.id) offer = &o;
    if (available) {
        row->addWidget(text(QStringLiteral("↗"), 18, 600, tile));
    } else if (offer) {
        auto* b = new QPushButton(R("Install"), tile);
        const TarviUpdate up = *offer;
        connect(b, &QPushButton::clicked, this, [this, up] { runTarviUpdateWithDialog(link_, this, up); });
        row->addWidget(b);
    } else {
        row->addWidget(text(R("Open on web"), 13, 500, tile, true));
    }
    tile->onClick = [&link = link_, app] {
        if (!openTarviApp(link, app)) say(link, rt("Could not open it."));
    };
    tile->setAccessibleName(qs(app.name));
    tile->setAccessibleDescription(qs(tarviAbout(app)));
    return tile;
}

}  // namespace nak::app
