#ifndef GX_PLATFORM_GXIMAGE_H
#define GX_PLATFORM_GXIMAGE_H

#include "gx/cocoa/GXObject.h"

namespace gx {

// A decoded bitmap: 8 bits per component, R, G, B, A per pixel, rows top to
// bottom. Filled once, from a file, encoded bytes, raw pixels or a text;
// initialisers refuse an image that already holds pixels.
class GXImage : public GXObject {
public:
    enum EImageFormat {
        kFmtJpg = 0,
        kFmtPng,
        kFmtTiff,
        kFmtWebp,
        kFmtRawData,
        kFmtUnKnown
    };

    // Low four bits: 1 left, 2 right, 3 centre; next four: 1 top, 2 bottom, 3 centre.
    enum ETextAlign {
        kAlignCenter = 0x33,
        kAlignTop = 0x13,
        kAlignTopRight = 0x12,
        kAlignRight = 0x32,
        kAlignBottomRight = 0x22,
        kAlignBottom = 0x23,
        kAlignBottomLeft = 0x21,
        kAlignLeft = 0x31,
        kAlignTopLeft = 0x11,
    };

    GXImage();
    ~GXImage() override;

    virtual unsigned short getWidth() { return m_nWidth; }
    virtual unsigned short getHeight() { return m_nHeight; }
    virtual int getBitsPerComponent() { return m_nBitsPerComponent; }

    unsigned char* getData() { return m_pData; }
    // A pixel count, not a byte count.
    int getDataLen() { return m_nWidth * m_nHeight; }
    bool hasAlpha() { return m_bHasAlpha; }
    bool isPremultipliedAlpha() { return m_bPreMulti; }

    bool initWithImageFile(const char* strPath, EImageFormat imageType = kFmtPng);
    bool initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType = kFmtPng);
    // PNG, JPEG and TIFF are told apart by their bytes whatever the format
    // says; WebP needs kFmtWebp; raw data needs width × height × 4 bytes.
    // Images larger than the maximum texture size are refused.
    bool initWithImageData(void* pData, int nDataLen, EImageFormat eFmt = kFmtUnKnown, int nWidth = 0,
                           int nHeight = 0, int nBitsPerComponent = 8);
    bool initWithString(const char* pText, int nWidth = 0, int nHeight = 0, ETextAlign eAlignMask = kAlignCenter,
                        const char* pFontName = nullptr, int nSize = 0);
    // The shadow opacity is not used: shadows are black at a third opacity.
    bool initWithStringShadowStroke(const char* pText, int nWidth = 0, int nHeight = 0,
                                    ETextAlign eAlignMask = kAlignCenter, const char* pFontName = nullptr,
                                    int nSize = 0, float textTintR = 1, float textTintG = 1, float textTintB = 1,
                                    bool shadow = false, float shadowOffsetX = 0.0, float shadowOffsetY = 0.0,
                                    float shadowOpacity = 0.0, float shadowBlur = 0.0, bool stroke = false,
                                    float strokeR = 1, float strokeG = 1, float strokeB = 1, float strokeSize = 1);
    // PNG when the path contains ".png", else JPEG; true only when the file
    // was written (atomically).
    bool saveToFile(const char* pszFilePath, bool bIsToRGB = true);

protected:
    bool initWithWebpData(const unsigned char* data, int dataLen);
    bool initWithRawData(const unsigned char* data, int dataLen, int width, int height, int bitsPerComponent);

    unsigned short m_nWidth;
    unsigned short m_nHeight;
    int m_nBitsPerComponent;
    unsigned char* m_pData;
    bool m_bHasAlpha;
    bool m_bPreMulti;
};

}  // namespace gx

#endif
