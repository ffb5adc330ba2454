#ifndef GX_PLATFORM_GXDEVICE_H
#define GX_PLATFORM_GXDEVICE_H

namespace gx {

class GXDevice {
public:
    // The screen's dots per inch, computed on the first call and kept.
    static int getDPI();
};

}  // namespace gx

#endif
