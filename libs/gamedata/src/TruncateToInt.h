#ifndef LIBS_GAMEDATA_SRC_TRUNCATETOINT_H
#define LIBS_GAMEDATA_SRC_TRUNCATETOINT_H

// Table floats come from data files: a plain cast of NaN or of a value
// outside int is undefined, so every truncation of a data value goes here.
// Truncates toward zero; NaN gives 0, values beyond int give its nearest bound.
int TruncateToInt(double value);

#endif
