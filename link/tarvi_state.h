#pragma once
// What one TarviLink holds; read only by the link's own files.
#include <QNetworkAccessManager>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "link/tarvi_service.h"
#include "link/tarvi_update.h"

namespace nak {

struct TarviRegistryFetch {
    bool finished = false;
    bool result = false;
    std::vector<std::function<void(bool)>> waiters;
};

struct TarviDownloadWaiting {
    std::vector<std::function<void(double)>> progress;
    std::vector<std::function<void(const TarviDownload&)>> done;
};

struct TarviLinkState {
    TarviEnv env;
    std::shared_ptr<Settings> settings;
    // Until configured, nothing is fetched and settings live in memory: a
    // window built in a test never reaches the network or the user's settings.
    bool configured = false;
    std::vector<TarviApp> apps = builtInTarviApps();
    TarviCounters counters;
    std::function<TarviDetails()> profileOf;

    struct {
        bool loaded = false;
        std::shared_ptr<TarviRegistryFetch> latest;  // the last fetch started
    } registry;
    struct {
        bool started = false, finished = false;
        int result = 0;
        std::vector<std::function<void(int)>> waiters;
    } content;
    struct {
        bool checkStarted = false;
        std::map<QString, std::shared_ptr<TarviDownloadWaiting>> running;
        std::function<void()> exitHook;
    } update;
    // Gone the moment the link ends: what is still running sees it and stops.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    // Made on first use; declared last, so the replies it owns go first.
    std::unique_ptr<QNetworkAccessManager> network;
};

}  // namespace nak
