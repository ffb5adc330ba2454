#ifndef EXTENSIONS_ASSETSMANAGER_ASSETSMANAGER_H
#define EXTENSIONS_ASSETSMANAGER_ASSETSMANAGER_H

#include "extensions/AssetsManager/VersionConfig.h"
#include "gx/cocoa/GXObject.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gx {

class GXScheduler;

namespace extension {

class AssetsManagerDelegateProtocol;
struct AssetsManagerInbox;

// The resource updater: decides which packages of a version configuration
// the device still needs, downloads them one after another on a thread of
// its own, checks and unpacks each into the storage folder, records the
// installed version ("current-version-code") and puts the storage folder
// first in the file search paths. Its reports reach the delegate on the
// main thread, one per frame. Main thread only, except the download thread.
class AssetsManager {
public:
    enum ErrorCode {
        kCreateFile = 0,    // the package file cannot be created in the storage folder
        kNetwork = 1,       // the transfer failed or the digest did not match
        kNoNewVersion = 2,  // nothing to fetch
        kUncompress = 3,    // the package could not be unpacked
    };

    // Drains the updater's reports, one per frame, on the main thread.
    class Helper : public GXObject {
    public:
        enum Kind : unsigned int {
            kUpdateSucceed = 0,  // a version is installed (or nothing was to be done)
            kDownloaded = 1,     // a package arrived and matched its digest
            kProgress = 2,       // the download's percentage changed
            kError = 3,
            kFileComplete = 4,   // a package transfer completed
            kInitProgress = 5,   // the size of the package about to be fetched
        };
        struct Message {
            unsigned int kind = kUpdateSucceed;
            AssetsManager* manager = nullptr;
            int value = 0;         // percentage, error code or size
            std::string fileName;  // of the installed package; empty when none
            std::string version;
        };

        explicit Helper(AssetsManager* manager);
        // Handles the first queued report, if any.
        void update(float delta) override;
        void post(const Message& message);
        // The updater is going: nothing more is handled.
        void detach();

    private:
        void handle(const Message& message);

        std::mutex m_mutex;
        std::deque<Message> m_queue;
        AssetsManager* m_manager;
    };

    // Seconds a package transfer may take in all unless set otherwise.
    static constexpr int kPackageTimeLimit = 1800;

    // Where the application's version comes from; by default the bundle's.
    using VersionSource = std::string (*)();
    static void setApplicationVersionSource(VersionSource source);

    // The two URLs are kept and not read (packages come from the
    // configuration); the storage path gets a "/" when it lacks one. Schedules
    // the helper on the director's scheduler.
    AssetsManager(const char* packageUrl, const char* versionFileUrl, const char* storagePath);
    // Stops a running transfer and waits for the download thread.
    virtual ~AssetsManager();
    AssetsManager(const AssetsManager&) = delete;
    AssetsManager& operator=(const AssetsManager&) = delete;

    // True when packages are to be fetched; otherwise queues error 2 and
    // puts the storage folder first in the search paths.
    virtual bool checkUpdate();
    // False while downloading, without a configuration, or when it names no
    // version or no package; else checkUpdate(), telling the delegate
    // onInit() when an update is due.
    virtual bool update();

    void setDelegate(AssetsManagerDelegateProtocol* delegate) { m_delegate = delegate; }
    // Not owned; read again by every checkUpdate() and startDownload().
    void setVersionConfig(const VersionConfig* config) { m_config = config; }
    const std::string& getStoragePath() const { return m_storagePath; }

    // The sum of "size" over the packages a download would fetch; *force
    // becomes the last non-zero "force" among them, else 0.
    int getTotalPackageSize(int* force) const;
    // Starts the download thread; does nothing while it runs.
    void startDownload();
    bool isDownloading() const { return m_running.load(); }
    // Whether any updater's download thread runs; any thread.
    static bool isAnyDownloadRunning();

    // −1, 0 or 1: the texts' "."-separated numbers compared from the left;
    // with all common ones equal, fewer numbers is older.
    static int versionCompare(const std::string& a, const std::string& b);
    // The storage folder at the front of the file search paths.
    void setSearchPath();

    // Seconds to connect (20), below 1 byte a second (30) and in all (1800)
    // before a package transfer fails. A transfer also fails once it brings
    // more than the package's listed size and 1 MB.
    void setTransferLimits(int connectSeconds, int stallSeconds, int wholeSeconds = kPackageTimeLimit);

private:
    using Message = Helper::Message;
    // The versions the last checkUpdate() read.
    struct Versions {
        std::string app;
        std::string current;
        std::string server;
        bool ahead = false;  // the device is newer than the server
    };
    // What one run of the download thread works through, copied at its start.
    struct Job {
        Versions versions;
        std::string baseUrl;
        std::vector<VersionFile> files;
        std::string storage;
        int connectTimeout;
        int stallTimeout;
        int wholeTimeout;
    };

    static bool selects(const Versions& versions, const VersionFile& file);
    // Any thread: through the main run loop into the helper's queue.
    void post(const Message& message);
    void handleUpdateSucceed(const Message& message);
    void handleDownloaded(const Message& message);
    // The download thread; the report it ends with is posted last.
    void runDownload(Job job);
    bool installPackage(const Job& job, const VersionFile& file, const std::string& version, Message* failure);

    std::string m_storagePath;
    Versions m_versions;
    std::string m_packageUrl;
    std::string m_versionFileUrl;
    Helper* m_helper;  // one reference, and the scheduler's
    GXScheduler* m_scheduler;  // retained
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    static std::atomic<int> s_runningDownloads;
    std::atomic<bool> m_abort{false};
    // The download thread's; its runs come one after another.
    int m_lastProgress = 0;
    const VersionConfig* m_config = nullptr;
    AssetsManagerDelegateProtocol* m_delegate = nullptr;
    int m_connectTimeout = 20;
    int m_stallTimeout = 30;
    int m_wholeTimeout = kPackageTimeLimit;
    std::shared_ptr<AssetsManagerInbox> m_inbox;
};

}  // namespace extension
}  // namespace gx

#endif
