#ifndef GX_PLATFORM_LINUX_GXNATIVENOTIFICATIONCENTER_H
#define GX_PLATFORM_LINUX_GXNATIVENOTIFICATIONCENTER_H

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace gx {

class GXRunLoop;

struct GXNativeNotification {
    std::string name;
    std::map<std::string, std::string> userInfo;
};

// Platform notifications by name to callbacks, always delivered on the main
// thread: a post from the main thread is delivered at once, a post from any
// other thread at the main run loop's next refresh.
class GXNativeNotificationCenter {
public:
    using Callback = std::function<void(const GXNativeNotification&)>;

    static GXNativeNotificationCenter* defaultCenter();
    explicit GXNativeNotificationCenter(GXRunLoop* runLoop);

    // `owner` identifies the observer for removal; one owner may observe
    // several names.
    void addObserver(const void* owner, const std::string& name, Callback callback);
    void removeObserver(const void* owner);
    void removeObserver(const void* owner, const std::string& name);
    void postNotification(const GXNativeNotification& notification);

private:
    struct Observer {
        const void* owner;
        std::string name;
        Callback callback;
        unsigned long id;
    };

    void deliver(const GXNativeNotification& notification);

    GXRunLoop* m_runLoop;
    std::mutex m_mutex;
    std::vector<Observer> m_observers;
    unsigned long m_nextId = 0;
};

}  // namespace gx

#endif
