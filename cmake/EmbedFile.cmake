# cmake -DINPUT=file -DOUTPUT=file.cpp -DHEADER=dir/name.h -DSYMBOL=name -P EmbedFile.cmake
# Writes a C++ source defining, in namespace gx, the bytes of INPUT as
# SYMBOL[] and their count as SYMBOL_LENGTH, as HEADER declares them.
get_filename_component(input_name ${INPUT} NAME)
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR length "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp "// Written by the build from ${input_name}.\n#include \"${HEADER}\"\n\nnamespace gx {\n\nconst unsigned char ${SYMBOL}[] = {\n    ${bytes}\n};\nconst unsigned long ${SYMBOL}_LENGTH = ${length};\n\n}  // namespace gx\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
