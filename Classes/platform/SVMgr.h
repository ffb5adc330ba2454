#ifndef CLASSES_PLATFORM_SVMGR_H
#define CLASSES_PLATFORM_SVMGR_H

// The bridge to the distribution platform's SDK. Until the account and
// payment flows are built it only remembers that it listens.
class SVMgr {
public:
    static SVMgr* sharedSVMgr();
    // Starts listening to the SDK's notifications.
    void initObservers() { m_observing = true; }
    bool isObserving() const { return m_observing; }

private:
    SVMgr() = default;
    bool m_observing = false;
};

#endif
