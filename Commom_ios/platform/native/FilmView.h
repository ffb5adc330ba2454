#ifndef COMMOM_IOS_PLATFORM_NATIVE_FILMVIEW_H
#define COMMOM_IOS_PLATFORM_NATIVE_FILMVIEW_H

#include "Commom_ios/platform/native/PlatformView.h"

#include <vector>

namespace gx {
class GXSprite;
class GXTexture2D;
}

// The view a film plays in: black, with the film's latest picture scaled
// into it (filling it and cut at its edges, or fitted inside it).
class FilmView : public PlatformView {
public:
    enum class Scaling { AspectFill, AspectFit };

    explicit FilmView(Scaling scaling);
    ~FilmView() override;

    // Shows a picture of width x height RGBA pixels, rows top-down and
    // `stride` bytes apart (with a GL context current).
    void showPicture(const unsigned char* pixels, int stride, int width, int height);
    bool hasPicture() const { return m_pSprite != nullptr; }

protected:
    void drawContents(float x, float y, float w, float h, float opacity) override;

private:
    Scaling m_scaling;
    gx::GXTexture2D* m_pTexture = nullptr;  // owned
    gx::GXSprite* m_pSprite = nullptr;      // owned
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_rows;  // a picture whose rows are padded, packed
};

#endif
