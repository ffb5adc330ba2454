#ifndef GX_PLATFORM_LINUX_GXHEADLESSCONTEXT_H
#define GX_PLATFORM_LINUX_GXHEADLESSCONTEXT_H

#include <memory>
#include <string>

namespace gx {

// An OpenGL ES 2.0 context on Mesa's surfaceless EGL platform: no window and
// no default framebuffer, so whoever draws binds a framebuffer object first.
class GXHeadlessContext {
public:
    // Null when no display or context can be made; `error` then says why.
    static std::unique_ptr<GXHeadlessContext> create(std::string* error = nullptr);
    ~GXHeadlessContext();

    GXHeadlessContext(const GXHeadlessContext&) = delete;
    GXHeadlessContext& operator=(const GXHeadlessContext&) = delete;

    bool makeCurrent();

private:
    GXHeadlessContext() = default;

    void* m_display = nullptr;
    void* m_context = nullptr;
};

}  // namespace gx

#endif
