# Writes a copy of a country scene's UI source whose five layers keep their
# nodes but lose their names: cmake -DIN=<source> -DOUT=<copy> -P LayerlessScene.cmake
file(READ ${IN} text)
string(REGEX REPLACE "\"memberKind\": \"owner\",[ \n]*\"memberName\": \"layer_[a-z]+\",[ \n]*" "" text "${text}")
file(WRITE ${OUT} "${text}")
