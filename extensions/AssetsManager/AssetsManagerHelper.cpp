/*
 * Carries messages from whichever thread posts them to the manager and its delegate, through one
 * queue behind a mutex. A posted message waits until update takes it, one per call in posting
 * order, and handle then either passes it to the manager or tells the delegate directly. Once
 * detach has run the queue is empty and later posts are dropped.
 */
#include "extensions/AssetsManager/AssetsManager.h"
#include "extensions/AssetsManager/AssetsManagerDelegateProtocol.h"

namespace gx {
namespace extension {

AssetsManager::Helper::Helper(AssetsManager* manager) : m_manager(manager) {}

void AssetsManager::Helper::post(const Message& message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_manager)
        m_queue.push_back(message);
}

void AssetsManager::Helper::detach()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_manager = nullptr;
    m_queue.clear();
}

void AssetsManager::Helper::update(float)
{
    Message message;
    {
        // The lock covers only the taking: handling can lead back to post or detach, and one
        // thread cannot lock a std::mutex twice.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_queue.empty() || !m_manager)
            return;
        message = m_queue.front();
        m_queue.pop_front();
    }
    // A delegate may destroy the updater while it is told.
    retain();
    handle(message);
    release();
}

void AssetsManager::Helper::handle(const Message& message)
{
    AssetsManager* manager = message.manager;
    AssetsManagerDelegateProtocol* delegate = manager->m_delegate;
    switch (message.kind) {
    case kUpdateSucceed:
        manager->handleUpdateSucceed(message);
        break;
    case kDownloaded:
        manager->handleDownloaded(message);
        break;
    case kProgress:
        if (delegate)
            delegate->onProgress(message.value);
        break;
    case kError:
        if (delegate)
            delegate->onError(static_cast<ErrorCode>(message.value));
        break;
    case kFileComplete:
        if (delegate)
            delegate->onFileComplete(message.value);
        break;
    case kInitProgress:
        if (delegate)
            delegate->onInitProgress(message.value);
        break;
    default:
        break;
    }
}

}  // namespace extension
}  // namespace gx
