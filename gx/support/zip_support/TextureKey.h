#ifndef GX_SUPPORT_ZIP_SUPPORT_TEXTUREKEY_H
#define GX_SUPPORT_ZIP_SUPPORT_TEXTUREKEY_H

#include <string>

namespace gx {

// The 128-bit key of enciphered ".ccz" textures, as four 32-bit parts. It is
// a deployment setting: the packer and the game read the same configuration.
struct TextureKey {
    unsigned int parts[4];
};

// DEVELOPMENT KEY, not a secret: used by tests, fixtures and builds that
// configure no key. Shipped textures are enciphered with a configured key.
extern const TextureKey kDevelopmentTextureKey;

// Variables naming the key: 32 hexadecimal digits, or a file (kept outside
// the repository) whose first line holds them. The first takes precedence.
constexpr const char* kTextureKeyVariable = "VELMORA_TEXTURE_KEY";
constexpr const char* kTextureKeyFileVariable = "VELMORA_TEXTURE_KEY_FILE";

enum class TextureKeySource { Development, Variable, File, Invalid };

// 32 hexadecimal digits (surrounding blanks allowed), part 1 first.
bool parseTextureKey(const std::string& text, TextureKey& key);

// The configured key, or the development key when none is configured. On
// Invalid (unreadable file, malformed digits) key is left as it was.
TextureKeySource readConfiguredTextureKey(TextureKey& key);

// Installs the configured key with ZipUtils::gxSetPvrEncryptionKey. A
// malformed configuration installs nothing, logs which setting is wrong
// (never its value) and returns false.
bool installConfiguredTextureKey();

}  // namespace gx

#endif
