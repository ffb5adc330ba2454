#ifndef EXTENSIONS_ASSETSMANAGER_ASSETSMANAGERDELEGATEPROTOCOL_H
#define EXTENSIONS_ASSETSMANAGER_ASSETSMANAGERDELEGATEPROTOCOL_H

#include "extensions/AssetsManager/AssetsManager.h"

namespace gx {
namespace extension {

// What the resource updater reports, always on the main thread.
class AssetsManagerDelegateProtocol {
public:
    virtual void onError(AssetsManager::ErrorCode errorCode) = 0;
    virtual void onProgress(int percentage) = 0;
    // The server's resource version is installed.
    virtual void onSuccess() = 0;
    // An update is due: show it and let the player start it.
    virtual void onInit() = 0;
    // The size of the package about to be fetched.
    virtual void onInitProgress(int size) = 0;
    // A package has arrived; its size.
    virtual void onFileComplete(int size) = 0;

protected:
    AssetsManagerDelegateProtocol() = default;
    AssetsManagerDelegateProtocol(const AssetsManagerDelegateProtocol&) = default;
    AssetsManagerDelegateProtocol& operator=(const AssetsManagerDelegateProtocol&) = default;
    ~AssetsManagerDelegateProtocol() = default;
};

}  // namespace extension
}  // namespace gx

#endif
