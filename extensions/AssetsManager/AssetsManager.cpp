/*
 * Carries a resource update from comparing versions to unpacked files in the storage folder. On
 * the main thread, checkUpdate() stores the application, installed and server versions, and
 * startDownload() copies them with the package list into a Job for a worker thread. The worker
 * fetches each selected package, checks its digest, renames it and unpacks it. Its reports go
 * through the main run loop to the helper's queue, and the handlers then record versions and
 * refresh the search paths. checkUpdate() has to come before startDownload() and
 * getTotalPackageSize(), since both select packages by the versions it stored.
 */
#include "extensions/AssetsManager/AssetsManager.h"

#include "extensions/AssetsManager/AssetsManagerDelegateProtocol.h"
#include "extensions/AssetsManager/PackageInstaller.h"
#include "extensions/network/GXHttpTransport.h"
#include "extensions/network/GXTransportPolicy.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/FileUtil.h"
#include "gx/platform/linux/GXBundle.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "gx/support/GXUserDefault.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>  // Required for: getenv()
#include <functional>

namespace gx {
namespace extension {

// What the download thread's posted tasks reach; gone with the updater.
struct AssetsManagerInbox {
    // Not counted as a reference: the destructor drops the inbox before it releases the helper.
    AssetsManager::Helper* helper;
};

namespace {

constexpr const char* kCurrentVersionKey = "current-version-code";
constexpr const char* kDownloadedVersionKey = "downloaded-version-code";
constexpr const char* kDefaultVersion = "1.0.0";
// Downloads older than the installed application live here.
constexpr const char* kDownloadsFolder = "velmora";
// A package is fetched under this suffix and renamed once its digest matches.
constexpr const char* kPartialSuffix = ".download";
// A package may arrive this much larger than the size (KB) its list gives.
constexpr uint64_t kPackageSizeMargin = 1ull << 20;

// The bytes a package's transfer may bring: its listed size, rounded up, and the margin.
uint64_t packageByteLimit(int listedKilobytes)
{
    // A negative size counts as 0, and the widening comes before the multiplication so that it
    // cannot overflow an int. A listed 500 KB allows 512,000 + 1,048,576 = 1,560,576 bytes.
    return static_cast<uint64_t>(std::max(listedKilobytes, 0)) * 1024 + kPackageSizeMargin;
}

std::string bundleVersion()
{
    return GXBundle::infoValue("CFBundleVersion");
}

AssetsManager::VersionSource s_versionSource = &bundleVersion;

// The version a package belongs to: its name up to the first "_".
std::string versionOf(const std::string& name)
{
    // Without a "_", find() gives npos and the whole name is the version.
    return name.substr(0, name.find('_'));
}

// The pieces between the dots, empty ones dropped.
std::vector<std::string> piecesOf(const std::string& version)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // When no dot is left, dot becomes the size and start moves one past it, which ends the loop.
    // "1..2." gives "1" and "2".
    while (start <= version.size()) {
        size_t dot = version.find('.', start);
        if (dot == std::string::npos)
            dot = version.size();
        if (dot > start)
            pieces.push_back(version.substr(start, dot - start));
        start = dot + 1;
    }
    return pieces;
}

// Decimal comparison of any length: the leading digits, zeros dropped.
int comparePiece(const std::string& a, const std::string& b)
{
    auto digits = [](const std::string& piece) {
        size_t end = 0;
        while (end < piece.size() && piece[end] >= '0' && piece[end] <= '9')
            ++end;
        size_t start = 0;
        while (start < end && piece[start] == '0')
            ++start;
        return piece.substr(start, end - start);
    };
    const std::string x = digits(a);
    const std::string y = digits(b);
    // With leading zeros gone, the longer run of digits is the larger number, so nothing is
    // converted and nothing can overflow: "10" beats "9", and "007" equals "7". A piece without
    // leading digits becomes empty and equals "0".
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    const int order = x.compare(y);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Streams a package into its file and reports the percentage on change.
class PackageSink : public GXHttpStreamSink {
public:
    PackageSink(FILE* file, const std::function<void(int)>& onPercentage) : m_file(file), m_onPercentage(onPercentage)
    {
    }
    bool write(const char* bytes, size_t length) override
    {
        // A short write, as on a full disk, returns false.
        return std::fwrite(bytes, 1, length, m_file) == length;
    }
    void progress(double received, double expected) override
    {
        // An unknown total gives 0 instead of a division by zero. The fraction is cut off: 1,000
        // of 3,000 bytes reports 33.
        m_onPercentage(expected > 0 ? static_cast<int>(received / expected * 100) : 0);
    }

private:
    FILE* m_file;
    std::function<void(int)> m_onPercentage;
};

}  // namespace

void AssetsManager::setApplicationVersionSource(VersionSource source)
{
    // Null restores the bundle's version. The source is shared by all updaters and read at each
    // checkUpdate().
    s_versionSource = source ? source : &bundleVersion;
}

AssetsManager::AssetsManager(const char* packageUrl, const char* versionFileUrl, const char* storagePath)
    : m_storagePath(storagePath ? storagePath : ""),
      m_packageUrl(packageUrl ? packageUrl : ""),
      m_versionFileUrl(versionFileUrl ? versionFileUrl : ""),
      m_helper(new Helper(this)),
      m_scheduler(GXDirector::sharedDirector()->getScheduler()),
      m_inbox(std::make_shared<AssetsManagerInbox>())
{
    if (m_storagePath.empty() || m_storagePath.back() != '/')
        m_storagePath += '/';
    m_inbox->helper = m_helper;
    // The loop the download thread posts to exists before the thread does.
    GXRunLoop::mainRunLoop();
    // The destructor still needs the scheduler to unschedule the helper, so the updater holds its
    // own reference.
    m_scheduler->retain();
    m_scheduler->scheduleUpdateForTarget(m_helper, 0, false);
}

AssetsManager::~AssetsManager()
{
    // Set before the join, which would otherwise wait for the remaining packages. The join has to
    // come before the inbox is reset, because the worker reads m_inbox in post().
    m_abort = true;
    if (m_thread.joinable())
        m_thread.join();
    // Tasks still on their way find no inbox.
    m_inbox.reset();
    // The helper is reference counted and may outlive the updater, so its way back is cut before
    // the references go.
    m_helper->detach();
    m_scheduler->unscheduleUpdateForTarget(m_helper);
    m_helper->release();
    m_scheduler->release();
}

int AssetsManager::versionCompare(const std::string& a, const std::string& b)
{
    const std::vector<std::string> left = piecesOf(a);
    const std::vector<std::string> right = piecesOf(b);
    // "1.2" against "1.10" is decided by 2 < 10 and gives -1. "1.2" against "1.2.0" has equal
    // common pieces, so the piece count decides, also -1.
    for (size_t i = 0; i < left.size() && i < right.size(); ++i) {
        if (const int order = comparePiece(left[i], right[i]))
            return order;
    }
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}

// Only announces an update; the transfer begins when startDownload() is called.
bool AssetsManager::update()
{
    if (m_running || !m_config || m_config->m_version.empty() || m_config->m_files.empty())
        return false;
    if (!checkUpdate())
        return false;
    if (m_delegate)
        m_delegate->onInit();
    return true;
}

bool AssetsManager::checkUpdate()
{
    if (!m_config)
        return false;
    m_versions.app = s_versionSource();
    m_versions.server = m_config->m_version;
    m_versions.current = GXUserDefault::sharedUserDefault()->getStringForKey(kCurrentVersionKey);
    if (m_versions.current.empty())
        m_versions.current = kDefaultVersion;
    // An application newer than the recorded version, say 1.3.0 over 1.2.0, makes the downloaded
    // files outdated, so their folder is removed.
    if (versionCompare(m_versions.app, m_versions.current) > 0)
        FileUtil::removePath(m_storagePath + kDownloadsFolder);
    // The installed version only has to differ from the server's, so a device can also be taken
    // back: with 1.5.0 installed and 1.4.0 on the server, ahead becomes true and selects() drops
    // its lower bound.
    if (versionCompare(m_versions.app, m_versions.server) <= 0 && m_versions.current != m_versions.server) {
        m_versions.ahead = versionCompare(m_versions.current, m_versions.server) > 0;
        return true;
    }
    Message message;
    message.kind = Helper::kError;
    message.manager = this;
    message.value = kNoNewVersion;
    // Already on the main thread, so the report goes straight into the helper's queue without the
    // run loop.
    m_helper->post(message);
    setSearchPath();
    return false;
}

bool AssetsManager::selects(const Versions& versions, const VersionFile& file)
{
    // With application 1.0.0, installed 1.1.0 and server 1.3.0, packages of 1.2.0 and 1.3.0 are
    // chosen and one of 1.1.0 is not. Were 1.4.0 installed, ahead would admit everything from
    // 1.0.0 to 1.3.0.
    const std::string version = versionOf(file.m_name);
    return file.m_ignore == 0 && versionCompare(versions.app, version) <= 0 &&
           (versionCompare(version, versions.current) > 0 || versions.ahead) &&
           versionCompare(version, versions.server) <= 0;
}

int AssetsManager::getTotalPackageSize(int* force) const
{
    // Sums the listed kilobytes using the same selects() as the worker. Before the first
    // checkUpdate() the stored versions are empty, nothing is selected and the total is 0.
    int64_t total = 0;
    int lastForce = 0;
    if (m_config) {
        for (const VersionFile& file : m_config->m_files) {
            if (!selects(m_versions, file))
                continue;
            total += file.m_size;
            if (file.m_force != 0)
                lastForce = file.m_force;
        }
    }
    if (force)
        *force = lastForce;
    // Sizes of int each: the 64-bit sum cannot overflow, and the answer saturates.
    return static_cast<int>(std::clamp<int64_t>(total, 0, INT_MAX));
}

void AssetsManager::setTransferLimits(int connectSeconds, int stallSeconds, int wholeSeconds)
{
    // Copied into the Job at startDownload(), so a run already under way keeps its old limits.
    m_connectTimeout = connectSeconds;
    m_stallTimeout = stallSeconds;
    m_wholeTimeout = wholeSeconds;
}

std::atomic<int> AssetsManager::s_runningDownloads{0};

bool AssetsManager::isAnyDownloadRunning()
{
    return s_runningDownloads.load() > 0;
}

void AssetsManager::startDownload()
{
    // The exchange tests and claims the run in one step. The configuration is tested first, so a
    // call without one does not leave m_running set.
    if (!m_config || m_running.exchange(true))
        return;
    ++s_runningDownloads;
    // The last run has posted its final report; wait for it to end.
    if (m_thread.joinable())
        m_thread.join();
    // The worker gets copies because the main thread may call checkUpdate() or replace the
    // configuration during the run.
    Job job{m_versions, m_config->m_baseUrl, m_config->m_files, m_storagePath, m_connectTimeout, m_stallTimeout,
            m_wholeTimeout};
    // Assigning to a thread that is still joinable would terminate the process, even if its
    // function has returned; hence the join above.
    m_thread = std::thread(&AssetsManager::runDownload, this, std::move(job));
}

void AssetsManager::setSearchPath()
{
    GXFileUtils* files = GXFileUtils::sharedFileUtils();
    std::vector<std::string> paths = files->getSearchPaths();
    // Removing the folder first keeps repeated calls from adding duplicates and moves an existing
    // entry to the front.
    paths.erase(std::remove(paths.begin(), paths.end(), m_storagePath), paths.end());
    paths.insert(paths.begin(), m_storagePath);
    files->setSearchPaths(paths);
    // Lookups made before must find the unpacked files now.
    files->purgeCachedEntries();
}

void AssetsManager::post(const Message& message)
{
    // The task holds only a weak reference, so it does not keep the inbox alive. It locks on the
    // main thread, where the updater is also destroyed, so the helper cannot disappear between the
    // lock and the call.
    std::weak_ptr<AssetsManagerInbox> inbox = m_inbox;
    GXRunLoop::mainRunLoop()->post([inbox, message] {
        if (std::shared_ptr<AssetsManagerInbox> open = inbox.lock())
            open->helper->post(message);
    });
}

void AssetsManager::handleDownloaded(const Message& message)
{
    GXUserDefault* defaults = GXUserDefault::sharedUserDefault();
    // handleUpdateSucceed() clears this value again, so a non-empty one marks a package that
    // arrived but whose installation has not been handled yet.
    defaults->setStringForKey(kDownloadedVersionKey, message.version);
    defaults->flush();
}

void AssetsManager::handleUpdateSucceed(const Message& message)
{
    GXUserDefault* defaults = GXUserDefault::sharedUserDefault();
    defaults->setStringForKey(kCurrentVersionKey, message.version);
    defaults->setStringForKey(kDownloadedVersionKey, "");
    defaults->flush();
    setSearchPath();
    // Reports that installed nothing carry no name; without this test the path would be the
    // storage folder itself.
    if (!message.fileName.empty())
        FileUtil::removePath(m_storagePath + message.fileName);
    // Intermediate versions are recorded without telling the delegate: for 1.2.0 and then 1.3.0
    // with server 1.3.0, onSuccess() waits for 1.3.0.
    if (message.version == m_versions.server && m_delegate)
        m_delegate->onSuccess();
}

bool AssetsManager::installPackage(const Job& job, const VersionFile& file, const std::string& version,
                                   Message* failure)
{
    // The failure is filled in beforehand, and its value changes as the steps advance, so each
    // early return carries the error code of its step.
    failure->kind = Helper::kError;
    failure->value = kCreateFile;
    // The name is joined to the storage path below, so it has to be checked before any file is
    // created.
    if (!PackageInstaller::isSafePackageName(file.m_name)) {
        GXLog("package refused: its name is not a plain file name");
        return false;
    }
    // The package's digest comes with the version list: both travel the same way.
    if (!GXTransportPolicy::mayCarrySecrets(job.baseUrl + file.m_name, "the package request")) {
        failure->value = kNetwork;
        return false;
    }
    const std::string path = job.storage + file.m_name;
    const std::string partial = path + kPartialSuffix;
    FILE* out = std::fopen(partial.c_str(), "wb");
    if (!out) {
        GXLog("package %s: cannot create its file in the storage folder", file.m_name.c_str());
        return false;
    }
    Message sizeReport{Helper::kInitProgress, this, file.m_size, "", version};
    post(sizeReport);

    GXHttpTransferSettings settings;
    settings.connectTimeout = job.connectTimeout;
    settings.transferTimeout = job.wholeTimeout;
    settings.stallTimeout = job.stallTimeout;
    settings.maxBodySize = packageByteLimit(file.m_size);
    if (const char* caFile = std::getenv(kCAFileVariable))
        settings.caFile = caFile;
    if (const char* resolve = std::getenv(kResolveVariable))
        settings.resolve = resolve;
    settings.abort = &m_abort;
    PackageSink sink(out, [this, version](int percentage) {
        // The helper handles one report per frame, so repeated percentages would only lengthen its
        // queue.
        if (percentage == m_lastProgress)
            return;
        m_lastProgress = percentage;
        post(Message{Helper::kProgress, this, percentage, "", version});
    });
    char error[kHttpErrorBufferSize];
    bool refused = false;
    const bool fetched = GXHttpTransport::fetch(job.baseUrl + file.m_name, settings, sink, error, &refused);
    // fclose writes out what is still buffered, so its failure counts as a failed write even after
    // a complete transfer. It also has to precede the digest check, which reads the file by its
    // path.
    const bool closed = std::fclose(out) == 0;
    failure->value = kNetwork;
    if (!fetched || !closed) {
        // A refusal has said which host it refused.
        if (!refused)
            GXLog("package %s not fetched: %s", file.m_name.c_str(), fetched ? "the file could not be written" : error);
        FileUtil::removePath(partial);
        return false;
    }
    post(Message{Helper::kFileComplete, this, file.m_size, "", version});
    if (!PackageInstaller::verify(partial, file.m_md5)) {
        GXLog("package %s refused: its digest does not match", file.m_name.c_str());
        FileUtil::removePath(partial);
        return false;
    }
    // Both names are in the same folder, so the rename copies no data, and the final name only
    // ever receives a package whose digest matched.
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        FileUtil::removePath(partial);
        failure->value = kCreateFile;
        return false;
    }
    post(Message{Helper::kDownloaded, this, 0, "", version});
    std::string refusedEntry;
    const uint64_t listedBytes = static_cast<uint64_t>(std::max(file.m_size, 0)) * 1024;
    if (!PackageInstaller::unpack(path, job.storage, &refusedEntry, listedBytes)) {
        if (refusedEntry.empty())
            GXLog("package %s could not be unpacked", file.m_name.c_str());
        else
            GXLog("package %s could not be unpacked: entry \"%s\" was refused", file.m_name.c_str(),
                  refusedEntry.c_str());
        FileUtil::removePath(path);
        failure->value = kUncompress;
        return false;
    }
    // The archive is still on disk; handleUpdateSucceed() removes it using the file name in the
    // worker's report.
    return true;
}

void AssetsManager::runDownload(Job job)
{
    // The default closing report, for a run in which no entry reported anything: it names the
    // server's version, so the delegate still gets onSuccess().
    Message last{Helper::kUpdateSucceed, this, 0, "", job.versions.server};
    bool finished = false;
    bool failed = false;
    for (const VersionFile& file : job.files) {
        if (m_abort)
            break;
        const std::string version = versionOf(file.m_name);
        if (selects(job.versions, file)) {
            Message failure{Helper::kError, this, 0, "", version};
            if (!installPackage(job, file, version, &failure)) {
                // The first failure ends the run and replaces the closing report. Packages
                // installed earlier have already posted their versions, so a later check can
                // continue from there.
                last = failure;
                failed = true;
                break;
            }
            post(Message{Helper::kUpdateSucceed, this, 0, file.m_name, version});
            finished = true;
        } else if (file.m_ignore != 0 && version == job.versions.server) {
            // An ignored entry of the server's version installs nothing, yet its report makes that
            // version the recorded one.
            post(Message{Helper::kUpdateSucceed, this, 0, "", version});
            finished = true;
        }
    }
    // The handle goes before the last report, so the report finds update()
    // usable; the count only after it, so no one sees the updater idle while
    // a report is still to come.
    m_running = false;
    // A run that reported success in the loop needs no closing report; a failure is posted even
    // after earlier successes.
    if (failed || !finished)
        post(last);
    --s_runningDownloads;
}

}  // namespace extension
}  // namespace gx
