#ifndef GX_SUPPORT_TYPEINFO_H
#define GX_SUPPORT_TYPEINFO_H

namespace gx {

// Classes that answer a stable class id.
class TypeInfo {
public:
    virtual long getClassTypeInfo() = 0;
    virtual ~TypeInfo() = default;
};

// The class id of a type name: start at 0; for each byte c,
// hash = (hash * 16777619) XOR upper-case(c), in 32-bit unsigned arithmetic.
inline unsigned int gxTypeNameHash(const char* name)
{
    unsigned int hash = 0;
    for (; *name; ++name) {
        unsigned char c = static_cast<unsigned char>(*name);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        hash = (hash * 16777619u) ^ c;
    }
    return hash;
}

}  // namespace gx

#endif
