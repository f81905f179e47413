#pragma once
// Self-update: the offer of a newer build from the registry, its download,
// the start-up check with its pending install, and the "Update" button.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/tarvi_apps.h"

namespace nak {

class TarviLink;

struct TarviUpdate {
    TarviApp app;
    long long build = 0;
    long long size = 0;   // bytes, 0 = not given
    std::string zip;      // the archive's address
    std::string sha256;   // hex digest of the archive; empty = not given
    bool install = false;
    bool isSelf() const { return app.id == "nakshara"; }
};

// The date of a build: "dd-MM-yyyy" of 2026-01-01 00:00 UTC + (build + 330) minutes.
std::string tarviBuildDate(long long build);
// The update app.windows offers over currentBuild, when its archive address
// is an https address on the service base's host.
std::optional<TarviUpdate> tarviOffer(TarviLink& link, const TarviApp& app, long long currentBuild,
                                      const std::vector<std::string>& abis, bool isAndroid, bool install = false);
// This app's update after a registry refresh (forced on request).
void tarviSelfUpdate(TarviLink& link, bool force, std::function<void(std::optional<TarviUpdate>)> done);
std::vector<TarviUpdate> tarviOtherUpdates();

// The update folder: "tarvi_updates" in the per-user application-support
// folder (never the shared temporary folder).
QString tarviDownloadDir(TarviLink& link);
// The update folder made ready for use: created owner-only (0700) when
// missing; refused (the empty text, and why in `why`) when it is a link,
// belongs to another user or others may write in it.
QString tarviUpdateDir(TarviLink& link, QString* why = nullptr);
// The archive's file name (the address's last segment); empty when unusable.
QString tarviArchiveName(const TarviUpdate& u);

struct TarviDownload {
    QString file;        // the archive, on success
    QString error;       // empty on success
    long long size = 0;  // its size and sha256 (lower-case hex), on success
    std::string sha256;
};
// Downloads the update's archive (or reuses a complete one), reporting
// progress from 0 to 1 when `progress` is set.
void tarviDownload(TarviLink& link, const TarviUpdate& u, std::function<void(double)> progress,
                   std::function<void(const TarviDownload&)> done);

// The start-up check, at most once per link; `done` when it has finished
// (not called when it ended the process).
void tarviCheckForUpdates(TarviLink& link, std::function<void()> done = {});

// The "Update" button: downloads this app's update with progress and installs
// it with restart; `done(false)` (after the message) when it could not.
void runTarviUpdate(TarviLink& link, const TarviUpdate& u, std::function<void(double)> progress, std::function<void(bool)> done);


}  // namespace nak
