# cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=name -DHEADER=path -P EmbedBytes.cmake
# Writes a C++ source defining gx::SYMBOL, the bytes of INPUT, and
# gx::SYMBOLLength, their count, as the declarations in HEADER say.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Twelve bytes a line (CMake's regular expressions have no counted repeats).
string(REPEAT "0x..," 12 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT}.new "// Written at build time from ${name}.\n#include \"${HEADER}\"\n\nnamespace gx {\n\n"
  "const unsigned char ${SYMBOL}[] = {\n    ${bytes}\n};\n"
  "const unsigned int ${SYMBOL}Length = sizeof(${SYMBOL});\n\n}  // namespace gx\n")
# Rewritten only on change, so what includes it is not rebuilt for nothing.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
