#ifndef GX_PARTICLE_NODES_GXFIREPNGDATA_H
#define GX_PARTICLE_NODES_GXFIREPNGDATA_H

namespace gx {

// The particle presets' default texture: a 32 x 32 RGBA PNG file.
extern const unsigned char kGXFirePngData[];
extern const unsigned int kGXFirePngDataLength;

}  // namespace gx

#endif
