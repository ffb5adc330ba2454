/*
 * Declares one struct per data table, each joining a table name and a type string to numbered
 * column members, and ends with a macro list that names them all. In the strings u goes with a
 * uint32_t member, i with int32_t, f with float and s with std::string, and the letter at position
 * n, counted from 0, describes column n. Code that needs all the tables expands the list with a
 * macro of its own, so a struct missing from the list is missing from that expansion too. Changing
 * a column means changing its letter and its member together, and column 0 is a uint32_t in each
 * table.
 */
#ifndef BENCHMARKS_LIBS_GAMEDATA_STANDINRECORDS_H
#define BENCHMARKS_LIBS_GAMEDATA_STANDINRECORDS_H

#include "libs/gamedata/src/TableRecord.h"

// Records with the type strings of every data table of the game and plain
// member names, so that loading the whole pack can be measured whatever
// records the table manager holds.
namespace standin {

// After two leading integers the columns run in six integer and float pairs, (2, 3) up to (12,
// 13). Even columns are therefore integers throughout, and from column 3 on the odd ones are
// floats. A single column put in the middle would turn that pattern round for all that follow.
struct Table_chestbox {
    GX_TABLE_RECORD(Table_chestbox, "chestbox", "uuufufufufufuf")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, float, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, float, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, float, m_c7)
    GX_TABLE_COLUMN(8, uint32_t, m_c8)
    GX_TABLE_COLUMN(9, float, m_c9)
    GX_TABLE_COLUMN(10, uint32_t, m_c10)
    GX_TABLE_COLUMN(11, float, m_c11)
    GX_TABLE_COLUMN(12, uint32_t, m_c12)
    GX_TABLE_COLUMN(13, float, m_c13)
};

// Twenty columns with text at 1, 3 and 18. The fourteen integers from 4 to 17 look alike, so when
// editing, count the letters of the string against the column numbers rather than judging by eye.
struct Table_equipmentinfo {
    GX_TABLE_RECORD(Table_equipmentinfo, "equipmentinfo", "ususuuuuuuuuuuuuuusu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, std::string, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, uint32_t, m_c7)
    GX_TABLE_COLUMN(8, uint32_t, m_c8)
    GX_TABLE_COLUMN(9, uint32_t, m_c9)
    GX_TABLE_COLUMN(10, uint32_t, m_c10)
    GX_TABLE_COLUMN(11, uint32_t, m_c11)
    GX_TABLE_COLUMN(12, uint32_t, m_c12)
    GX_TABLE_COLUMN(13, uint32_t, m_c13)
    GX_TABLE_COLUMN(14, uint32_t, m_c14)
    GX_TABLE_COLUMN(15, uint32_t, m_c15)
    GX_TABLE_COLUMN(16, uint32_t, m_c16)
    GX_TABLE_COLUMN(17, uint32_t, m_c17)
    GX_TABLE_COLUMN(18, std::string, m_c18)
    GX_TABLE_COLUMN(19, uint32_t, m_c19)
};

// Text sits at columns 1, 2 and 5, and the row ends in five floats, 7 to 11. The first eleven
// letters are the same as the whole string of Table_giftinfo, which has one float fewer.
struct Table_consumeinfo {
    GX_TABLE_RECORD(Table_consumeinfo, "consumeinfo", "ussuusufffff")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, std::string, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, std::string, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, float, m_c7)
    GX_TABLE_COLUMN(8, float, m_c8)
    GX_TABLE_COLUMN(9, float, m_c9)
    GX_TABLE_COLUMN(10, float, m_c10)
    GX_TABLE_COLUMN(11, float, m_c11)
};

// Two runs of eight follow the leading integer and text: integers in columns 2 to 9, then strings
// in 10 to 17. That makes 1 + 1 + 8 + 8 = 18 letters. A string column may own heap memory, so the
// second run costs more to fill than the first.
struct Table_markmerge {
    GX_TABLE_RECORD(Table_markmerge, "markmerge", "usuuuuuuuussssssss")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, uint32_t, m_c7)
    GX_TABLE_COLUMN(8, uint32_t, m_c8)
    GX_TABLE_COLUMN(9, uint32_t, m_c9)
    GX_TABLE_COLUMN(10, std::string, m_c10)
    GX_TABLE_COLUMN(11, std::string, m_c11)
    GX_TABLE_COLUMN(12, std::string, m_c12)
    GX_TABLE_COLUMN(13, std::string, m_c13)
    GX_TABLE_COLUMN(14, std::string, m_c14)
    GX_TABLE_COLUMN(15, std::string, m_c15)
    GX_TABLE_COLUMN(16, std::string, m_c16)
    GX_TABLE_COLUMN(17, std::string, m_c17)
};

// Column 1 is the one signed integer among all these records, the only use of the letter i. Making
// it a u would leave that letter without a table here to exercise it. The five columns between
// them use all four letters.
struct Table_plunderinfo {
    GX_TABLE_RECORD(Table_plunderinfo, "plunderinfo", "uifsu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, int32_t, m_c1)
    GX_TABLE_COLUMN(2, float, m_c2)
    GX_TABLE_COLUMN(3, std::string, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
};

// The 51 columns fall into runs: one integer, two strings, twelve integers (3 to 14), three
// strings (15 to 17), eighteen integers (18 to 35) and fifteen floats (36 to 50). The first
// float's index checks the count, as 1 + 2 + 12 + 3 + 18 = 36. A column added to an early run
// moves the index of each one after it.
struct Table_ninjainfo {
    GX_TABLE_RECORD(Table_ninjainfo, "ninjainfo", "ussuuuuuuuuuuuusssuuuuuuuuuuuuuuuuuufffffffffffffff")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, std::string, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, uint32_t, m_c7)
    GX_TABLE_COLUMN(8, uint32_t, m_c8)
    GX_TABLE_COLUMN(9, uint32_t, m_c9)
    GX_TABLE_COLUMN(10, uint32_t, m_c10)
    GX_TABLE_COLUMN(11, uint32_t, m_c11)
    GX_TABLE_COLUMN(12, uint32_t, m_c12)
    GX_TABLE_COLUMN(13, uint32_t, m_c13)
    GX_TABLE_COLUMN(14, uint32_t, m_c14)
    GX_TABLE_COLUMN(15, std::string, m_c15)
    GX_TABLE_COLUMN(16, std::string, m_c16)
    GX_TABLE_COLUMN(17, std::string, m_c17)
    GX_TABLE_COLUMN(18, uint32_t, m_c18)
    GX_TABLE_COLUMN(19, uint32_t, m_c19)
    GX_TABLE_COLUMN(20, uint32_t, m_c20)
    GX_TABLE_COLUMN(21, uint32_t, m_c21)
    GX_TABLE_COLUMN(22, uint32_t, m_c22)
    GX_TABLE_COLUMN(23, uint32_t, m_c23)
    GX_TABLE_COLUMN(24, uint32_t, m_c24)
    GX_TABLE_COLUMN(25, uint32_t, m_c25)
    GX_TABLE_COLUMN(26, uint32_t, m_c26)
    GX_TABLE_COLUMN(27, uint32_t, m_c27)
    GX_TABLE_COLUMN(28, uint32_t, m_c28)
    GX_TABLE_COLUMN(29, uint32_t, m_c29)
    GX_TABLE_COLUMN(30, uint32_t, m_c30)
    GX_TABLE_COLUMN(31, uint32_t, m_c31)
    GX_TABLE_COLUMN(32, uint32_t, m_c32)
    GX_TABLE_COLUMN(33, uint32_t, m_c33)
    GX_TABLE_COLUMN(34, uint32_t, m_c34)
    GX_TABLE_COLUMN(35, uint32_t, m_c35)
    GX_TABLE_COLUMN(36, float, m_c36)
    GX_TABLE_COLUMN(37, float, m_c37)
    GX_TABLE_COLUMN(38, float, m_c38)
    GX_TABLE_COLUMN(39, float, m_c39)
    GX_TABLE_COLUMN(40, float, m_c40)
    GX_TABLE_COLUMN(41, float, m_c41)
    GX_TABLE_COLUMN(42, float, m_c42)
    GX_TABLE_COLUMN(43, float, m_c43)
    GX_TABLE_COLUMN(44, float, m_c44)
    GX_TABLE_COLUMN(45, float, m_c45)
    GX_TABLE_COLUMN(46, float, m_c46)
    GX_TABLE_COLUMN(47, float, m_c47)
    GX_TABLE_COLUMN(48, float, m_c48)
    GX_TABLE_COLUMN(49, float, m_c49)
    GX_TABLE_COLUMN(50, float, m_c50)
};

// Ten numeric columns without text, the two floats at 2 and 3 standing between integers. An
// integer and a float are both 32 bits wide here, so a swapped letter would not show in the size
// of a value, only in how its bits are read.
struct Table_duelinfo {
    GX_TABLE_RECORD(Table_duelinfo, "duelinfo", "uuffuuuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, float, m_c2)
    GX_TABLE_COLUMN(3, float, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, uint32_t, m_c7)
    GX_TABLE_COLUMN(8, uint32_t, m_c8)
    GX_TABLE_COLUMN(9, uint32_t, m_c9)
};

// Short mixed columns come first, with a lone float at 3 and strings at 1, 6 and 8. Seventeen
// integers then fill 9 to 25, and two strings close the row at 26 and 27, for 28 columns in all.
struct Table_ninjutsuinfo {
    GX_TABLE_RECORD(Table_ninjutsuinfo, "ninjutsuinfo", "usufuususuuuuuuuuuuuuuuuuuss")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, float, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
    GX_TABLE_COLUMN(6, std::string, m_c6)
    GX_TABLE_COLUMN(7, uint32_t, m_c7)
    GX_TABLE_COLUMN(8, std::string, m_c8)
    GX_TABLE_COLUMN(9, uint32_t, m_c9)
    GX_TABLE_COLUMN(10, uint32_t, m_c10)
    GX_TABLE_COLUMN(11, uint32_t, m_c11)
    GX_TABLE_COLUMN(12, uint32_t, m_c12)
    GX_TABLE_COLUMN(13, uint32_t, m_c13)
    GX_TABLE_COLUMN(14, uint32_t, m_c14)
    GX_TABLE_COLUMN(15, uint32_t, m_c15)
    GX_TABLE_COLUMN(16, uint32_t, m_c16)
    GX_TABLE_COLUMN(17, uint32_t, m_c17)
    GX_TABLE_COLUMN(18, uint32_t, m_c18)
    GX_TABLE_COLUMN(19, uint32_t, m_c19)
    GX_TABLE_COLUMN(20, uint32_t, m_c20)
    GX_TABLE_COLUMN(21, uint32_t, m_c21)
    GX_TABLE_COLUMN(22, uint32_t, m_c22)
    GX_TABLE_COLUMN(23, uint32_t, m_c23)
    GX_TABLE_COLUMN(24, uint32_t, m_c24)
    GX_TABLE_COLUMN(25, uint32_t, m_c25)
    GX_TABLE_COLUMN(26, std::string, m_c26)
    GX_TABLE_COLUMN(27, std::string, m_c27)
};

// Begins usus like Table_equipmentinfo, but eleven integers follow, in columns 4 to 14, and then
// four floats in 15 to 18. The sum 4 + 11 + 4 gives the 19 columns.
struct Table_ninjamatch {
    GX_TABLE_RECORD(Table_ninjamatch, "ninjamatch", "ususuuuuuuuuuuuffff")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, std::string, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, uint32_t, m_c7)
    GX_TABLE_COLUMN(8, uint32_t, m_c8)
    GX_TABLE_COLUMN(9, uint32_t, m_c9)
    GX_TABLE_COLUMN(10, uint32_t, m_c10)
    GX_TABLE_COLUMN(11, uint32_t, m_c11)
    GX_TABLE_COLUMN(12, uint32_t, m_c12)
    GX_TABLE_COLUMN(13, uint32_t, m_c13)
    GX_TABLE_COLUMN(14, uint32_t, m_c14)
    GX_TABLE_COLUMN(15, float, m_c15)
    GX_TABLE_COLUMN(16, float, m_c16)
    GX_TABLE_COLUMN(17, float, m_c17)
    GX_TABLE_COLUMN(18, float, m_c18)
};

// The widest record, with 65 columns. Four integers and two strings lead, 58 integers fill columns
// 6 to 63, and one string ends the row at 64. One letter too many or too few in the long run would
// put that last string out of step with its member, so check the string's length against the last
// index plus one.
struct Table_roundinfo {
    GX_TABLE_RECORD(Table_roundinfo, "roundinfo", "uuuussuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuus")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, std::string, m_c4)
    GX_TABLE_COLUMN(5, std::string, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, uint32_t, m_c7)
    GX_TABLE_COLUMN(8, uint32_t, m_c8)
    GX_TABLE_COLUMN(9, uint32_t, m_c9)
    GX_TABLE_COLUMN(10, uint32_t, m_c10)
    GX_TABLE_COLUMN(11, uint32_t, m_c11)
    GX_TABLE_COLUMN(12, uint32_t, m_c12)
    GX_TABLE_COLUMN(13, uint32_t, m_c13)
    GX_TABLE_COLUMN(14, uint32_t, m_c14)
    GX_TABLE_COLUMN(15, uint32_t, m_c15)
    GX_TABLE_COLUMN(16, uint32_t, m_c16)
    GX_TABLE_COLUMN(17, uint32_t, m_c17)
    GX_TABLE_COLUMN(18, uint32_t, m_c18)
    GX_TABLE_COLUMN(19, uint32_t, m_c19)
    GX_TABLE_COLUMN(20, uint32_t, m_c20)
    GX_TABLE_COLUMN(21, uint32_t, m_c21)
    GX_TABLE_COLUMN(22, uint32_t, m_c22)
    GX_TABLE_COLUMN(23, uint32_t, m_c23)
    GX_TABLE_COLUMN(24, uint32_t, m_c24)
    GX_TABLE_COLUMN(25, uint32_t, m_c25)
    GX_TABLE_COLUMN(26, uint32_t, m_c26)
    GX_TABLE_COLUMN(27, uint32_t, m_c27)
    GX_TABLE_COLUMN(28, uint32_t, m_c28)
    GX_TABLE_COLUMN(29, uint32_t, m_c29)
    GX_TABLE_COLUMN(30, uint32_t, m_c30)
    GX_TABLE_COLUMN(31, uint32_t, m_c31)
    GX_TABLE_COLUMN(32, uint32_t, m_c32)
    GX_TABLE_COLUMN(33, uint32_t, m_c33)
    GX_TABLE_COLUMN(34, uint32_t, m_c34)
    GX_TABLE_COLUMN(35, uint32_t, m_c35)
    GX_TABLE_COLUMN(36, uint32_t, m_c36)
    GX_TABLE_COLUMN(37, uint32_t, m_c37)
    GX_TABLE_COLUMN(38, uint32_t, m_c38)
    GX_TABLE_COLUMN(39, uint32_t, m_c39)
    GX_TABLE_COLUMN(40, uint32_t, m_c40)
    GX_TABLE_COLUMN(41, uint32_t, m_c41)
    GX_TABLE_COLUMN(42, uint32_t, m_c42)
    GX_TABLE_COLUMN(43, uint32_t, m_c43)
    GX_TABLE_COLUMN(44, uint32_t, m_c44)
    GX_TABLE_COLUMN(45, uint32_t, m_c45)
    GX_TABLE_COLUMN(46, uint32_t, m_c46)
    GX_TABLE_COLUMN(47, uint32_t, m_c47)
    GX_TABLE_COLUMN(48, uint32_t, m_c48)
    GX_TABLE_COLUMN(49, uint32_t, m_c49)
    GX_TABLE_COLUMN(50, uint32_t, m_c50)
    GX_TABLE_COLUMN(51, uint32_t, m_c51)
    GX_TABLE_COLUMN(52, uint32_t, m_c52)
    GX_TABLE_COLUMN(53, uint32_t, m_c53)
    GX_TABLE_COLUMN(54, uint32_t, m_c54)
    GX_TABLE_COLUMN(55, uint32_t, m_c55)
    GX_TABLE_COLUMN(56, uint32_t, m_c56)
    GX_TABLE_COLUMN(57, uint32_t, m_c57)
    GX_TABLE_COLUMN(58, uint32_t, m_c58)
    GX_TABLE_COLUMN(59, uint32_t, m_c59)
    GX_TABLE_COLUMN(60, uint32_t, m_c60)
    GX_TABLE_COLUMN(61, uint32_t, m_c61)
    GX_TABLE_COLUMN(62, uint32_t, m_c62)
    GX_TABLE_COLUMN(63, uint32_t, m_c63)
    GX_TABLE_COLUMN(64, std::string, m_c64)
};

// Fifteen integers and nothing else, so a slip in the order of two columns would not show up as a
// type mismatch. Only the column number tells one member from another.
struct Table_playerlevel {
    GX_TABLE_RECORD(Table_playerlevel, "playerlevel", "uuuuuuuuuuuuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, uint32_t, m_c7)
    GX_TABLE_COLUMN(8, uint32_t, m_c8)
    GX_TABLE_COLUMN(9, uint32_t, m_c9)
    GX_TABLE_COLUMN(10, uint32_t, m_c10)
    GX_TABLE_COLUMN(11, uint32_t, m_c11)
    GX_TABLE_COLUMN(12, uint32_t, m_c12)
    GX_TABLE_COLUMN(13, uint32_t, m_c13)
    GX_TABLE_COLUMN(14, uint32_t, m_c14)
};

// Strings at columns 1 and 9 enclose seven integers, 2 to 8. The spelling playemedal is the same
// in the struct name, the table name and the list entry at the end, and a change to the struct's
// name has to reach that list.
struct Table_playemedal {
    GX_TABLE_RECORD(Table_playemedal, "playemedal", "usuuuuuuus")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, uint32_t, m_c7)
    GX_TABLE_COLUMN(8, uint32_t, m_c8)
    GX_TABLE_COLUMN(9, std::string, m_c9)
};

// Second in width with 63 columns, where the only string is column 1. The 61 integers after it run
// from 2 to 62, so the string is read early and the rest of the row is of one type.
struct Table_storyinfo {
    GX_TABLE_RECORD(Table_storyinfo, "storyinfo", "usuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, uint32_t, m_c7)
    GX_TABLE_COLUMN(8, uint32_t, m_c8)
    GX_TABLE_COLUMN(9, uint32_t, m_c9)
    GX_TABLE_COLUMN(10, uint32_t, m_c10)
    GX_TABLE_COLUMN(11, uint32_t, m_c11)
    GX_TABLE_COLUMN(12, uint32_t, m_c12)
    GX_TABLE_COLUMN(13, uint32_t, m_c13)
    GX_TABLE_COLUMN(14, uint32_t, m_c14)
    GX_TABLE_COLUMN(15, uint32_t, m_c15)
    GX_TABLE_COLUMN(16, uint32_t, m_c16)
    GX_TABLE_COLUMN(17, uint32_t, m_c17)
    GX_TABLE_COLUMN(18, uint32_t, m_c18)
    GX_TABLE_COLUMN(19, uint32_t, m_c19)
    GX_TABLE_COLUMN(20, uint32_t, m_c20)
    GX_TABLE_COLUMN(21, uint32_t, m_c21)
    GX_TABLE_COLUMN(22, uint32_t, m_c22)
    GX_TABLE_COLUMN(23, uint32_t, m_c23)
    GX_TABLE_COLUMN(24, uint32_t, m_c24)
    GX_TABLE_COLUMN(25, uint32_t, m_c25)
    GX_TABLE_COLUMN(26, uint32_t, m_c26)
    GX_TABLE_COLUMN(27, uint32_t, m_c27)
    GX_TABLE_COLUMN(28, uint32_t, m_c28)
    GX_TABLE_COLUMN(29, uint32_t, m_c29)
    GX_TABLE_COLUMN(30, uint32_t, m_c30)
    GX_TABLE_COLUMN(31, uint32_t, m_c31)
    GX_TABLE_COLUMN(32, uint32_t, m_c32)
    GX_TABLE_COLUMN(33, uint32_t, m_c33)
    GX_TABLE_COLUMN(34, uint32_t, m_c34)
    GX_TABLE_COLUMN(35, uint32_t, m_c35)
    GX_TABLE_COLUMN(36, uint32_t, m_c36)
    GX_TABLE_COLUMN(37, uint32_t, m_c37)
    GX_TABLE_COLUMN(38, uint32_t, m_c38)
    GX_TABLE_COLUMN(39, uint32_t, m_c39)
    GX_TABLE_COLUMN(40, uint32_t, m_c40)
    GX_TABLE_COLUMN(41, uint32_t, m_c41)
    GX_TABLE_COLUMN(42, uint32_t, m_c42)
    GX_TABLE_COLUMN(43, uint32_t, m_c43)
    GX_TABLE_COLUMN(44, uint32_t, m_c44)
    GX_TABLE_COLUMN(45, uint32_t, m_c45)
    GX_TABLE_COLUMN(46, uint32_t, m_c46)
    GX_TABLE_COLUMN(47, uint32_t, m_c47)
    GX_TABLE_COLUMN(48, uint32_t, m_c48)
    GX_TABLE_COLUMN(49, uint32_t, m_c49)
    GX_TABLE_COLUMN(50, uint32_t, m_c50)
    GX_TABLE_COLUMN(51, uint32_t, m_c51)
    GX_TABLE_COLUMN(52, uint32_t, m_c52)
    GX_TABLE_COLUMN(53, uint32_t, m_c53)
    GX_TABLE_COLUMN(54, uint32_t, m_c54)
    GX_TABLE_COLUMN(55, uint32_t, m_c55)
    GX_TABLE_COLUMN(56, uint32_t, m_c56)
    GX_TABLE_COLUMN(57, uint32_t, m_c57)
    GX_TABLE_COLUMN(58, uint32_t, m_c58)
    GX_TABLE_COLUMN(59, uint32_t, m_c59)
    GX_TABLE_COLUMN(60, uint32_t, m_c60)
    GX_TABLE_COLUMN(61, uint32_t, m_c61)
    GX_TABLE_COLUMN(62, uint32_t, m_c62)
};

// Follows the layout of Table_consumeinfo up to column 10 and stops there, with four floats (7 to
// 10) where that one has five. The two are separate types, so a change to one does not reach the
// other.
struct Table_giftinfo {
    GX_TABLE_RECORD(Table_giftinfo, "giftinfo", "ussuusuffff")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, std::string, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, std::string, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, float, m_c7)
    GX_TABLE_COLUMN(8, float, m_c8)
    GX_TABLE_COLUMN(9, float, m_c9)
    GX_TABLE_COLUMN(10, float, m_c10)
};

// Four integers, 2 to 5, stand between the string at column 1 and the two strings at 6 and 7,
// which end the row. The eight columns end on text, unlike Table_ninjiasoulconfig, which is as
// wide but ends on integers.
struct Table_rushtower {
    GX_TABLE_RECORD(Table_rushtower, "rushtower", "usuuuuss")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
    GX_TABLE_COLUMN(6, std::string, m_c6)
    GX_TABLE_COLUMN(7, std::string, m_c7)
};

// Two integers come before the first string, which puts it at column 2 and not at 1 as in many of
// the other records. Nineteen integers fill 3 to 21, then a string at 22 and a last integer at 23
// make 24 columns.
struct Table_towerfloor {
    GX_TABLE_RECORD(Table_towerfloor, "towerfloor", "uusuuuuuuuuuuuuuuuuuuusu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, std::string, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, uint32_t, m_c7)
    GX_TABLE_COLUMN(8, uint32_t, m_c8)
    GX_TABLE_COLUMN(9, uint32_t, m_c9)
    GX_TABLE_COLUMN(10, uint32_t, m_c10)
    GX_TABLE_COLUMN(11, uint32_t, m_c11)
    GX_TABLE_COLUMN(12, uint32_t, m_c12)
    GX_TABLE_COLUMN(13, uint32_t, m_c13)
    GX_TABLE_COLUMN(14, uint32_t, m_c14)
    GX_TABLE_COLUMN(15, uint32_t, m_c15)
    GX_TABLE_COLUMN(16, uint32_t, m_c16)
    GX_TABLE_COLUMN(17, uint32_t, m_c17)
    GX_TABLE_COLUMN(18, uint32_t, m_c18)
    GX_TABLE_COLUMN(19, uint32_t, m_c19)
    GX_TABLE_COLUMN(20, uint32_t, m_c20)
    GX_TABLE_COLUMN(21, uint32_t, m_c21)
    GX_TABLE_COLUMN(22, std::string, m_c22)
    GX_TABLE_COLUMN(23, uint32_t, m_c23)
};

// The first of six records that share the string uuuuu; the others are Table_equipupgrade,
// Table_ninjutsuupgrade, Table_markupgrade, Table_wealthactivity and Table_newlifeconfig. Each is
// still a type of its own with its own table name, so templates and the list treat them as
// different tables.
struct Table_ninjaupgrade {
    GX_TABLE_RECORD(Table_ninjaupgrade, "ninjaupgrade", "uuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
};

// Differs from Table_ninjaupgrade only in its names. Since the layouts agree, a wrong table name
// here would not be caught by comparing column types.
struct Table_equipupgrade {
    GX_TABLE_RECORD(Table_equipupgrade, "equipupgrade", "uuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
};

// Same five integers as the two records above. The struct has to stay separate because the table
// name belongs to the type and not to an object of it.
struct Table_ninjutsuupgrade {
    GX_TABLE_RECORD(Table_ninjutsuupgrade, "ninjutsuupgrade", "uuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
};

// After the leading integer the row repeats one group three times, an integer and two strings, at
// columns 1 to 3, 4 to 6 and 7 to 9. A further group would add uss to the string and take columns
// 10 to 12.
struct Table_firstpurchase {
    GX_TABLE_RECORD(Table_firstpurchase, "firstpurchase", "uussussuss")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, std::string, m_c2)
    GX_TABLE_COLUMN(3, std::string, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, std::string, m_c5)
    GX_TABLE_COLUMN(6, std::string, m_c6)
    GX_TABLE_COLUMN(7, uint32_t, m_c7)
    GX_TABLE_COLUMN(8, std::string, m_c8)
    GX_TABLE_COLUMN(9, std::string, m_c9)
};

// The float comes at column 1, straight after the first integer, and the row ends with text at 4.
// No other record here has a float so early except Table_ninjastrengthconfig.
struct Table_iapiteminfo {
    GX_TABLE_RECORD(Table_iapiteminfo, "iapiteminfo", "ufuus")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, float, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, std::string, m_c4)
};

// Eleven columns that change type often: strings at 1, 3 and 9, floats at 7 and 8, integers
// elsewhere. The closing su means the last string is followed by one more integer, which is easily
// lost when the row is edited from its end.
struct Table_markinfo {
    GX_TABLE_RECORD(Table_markinfo, "markinfo", "ususuuuffsu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, std::string, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, float, m_c7)
    GX_TABLE_COLUMN(8, float, m_c8)
    GX_TABLE_COLUMN(9, std::string, m_c9)
    GX_TABLE_COLUMN(10, uint32_t, m_c10)
};

// Five integers again, as in Table_ninjaupgrade, apart from Table_markinfo and Table_markmerge,
// whose layouts have text in them.
struct Table_markupgrade {
    GX_TABLE_RECORD(Table_markupgrade, "markupgrade", "uuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
};

// One integer longer than the usu records that follow, so the three bookrank structs cannot be
// merged into one layout.
struct Table_ninjabookrank {
    GX_TABLE_RECORD(Table_ninjabookrank, "ninjabookrank", "usuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
};

// The string usu is shared with Table_equipbookrank and Table_normalconfig: an integer, a text and
// an integer. Three columns mean that the highest index is 2.
struct Table_ninjutsubookrank {
    GX_TABLE_RECORD(Table_ninjutsubookrank, "ninjutsubookrank", "usu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
};

// Matches Table_ninjutsubookrank column for column, so only the type and the table name keep their
// rows apart.
struct Table_equipbookrank {
    GX_TABLE_RECORD(Table_equipbookrank, "equipbookrank", "usu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
};

// Five strings, columns 1 to 5, follow a single integer, so nearly all the work of filling a row
// is in making strings.
struct Table_newcardinfo {
    GX_TABLE_RECORD(Table_newcardinfo, "newcardinfo", "usssss")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, std::string, m_c2)
    GX_TABLE_COLUMN(3, std::string, m_c3)
    GX_TABLE_COLUMN(4, std::string, m_c4)
    GX_TABLE_COLUMN(5, std::string, m_c5)
};

// Two pairs of integer and text come first, then two floats at 4 and 5. It starts with the same
// four letters as Table_functionconfig, which ends where the floats begin here.
struct Table_ninjafiveprop {
    GX_TABLE_RECORD(Table_ninjafiveprop, "ninjafiveprop", "ususff")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, std::string, m_c3)
    GX_TABLE_COLUMN(4, float, m_c4)
    GX_TABLE_COLUMN(5, float, m_c5)
};

// Has the three columns of the ninjutsu and equip bookrank records, though its table is another
// one.
struct Table_normalconfig {
    GX_TABLE_RECORD(Table_normalconfig, "normalconfig", "usu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
};

// Text at column 1 and four integers after it, 2 to 5. Table_packtips has the same start but one
// integer fewer, so the two differ only in length.
struct Table_warconfig {
    GX_TABLE_RECORD(Table_warconfig, "warconfig", "usuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
};

// One of the shortest records: two integers, no text and no floats. It is the smallest case of a
// table with numbers of a single type.
struct Table_ladderconfig {
    GX_TABLE_RECORD(Table_ladderconfig, "ladderconfig", "uu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
};

// Another uuuuu layout. It is listed apart from the upgrade records because each table needs its
// own entry in the list.
struct Table_wealthactivity {
    GX_TABLE_RECORD(Table_wealthactivity, "wealthactivity", "uuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
};

// An integer and a string, the smallest layout here that holds text. Table_sysnotice uses the same
// two letters.
struct Table_dropinfo {
    GX_TABLE_RECORD(Table_dropinfo, "dropinfo", "us")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
};

// Three integers, a string at 3, an integer at 4 and then five strings from 5 to 9. The integer at
// column 4 splits the text columns, so they do not form one run of six.
struct Table_recruitinfo {
    GX_TABLE_RECORD(Table_recruitinfo, "recruitinfo", "uuususssss")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, std::string, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, std::string, m_c5)
    GX_TABLE_COLUMN(6, std::string, m_c6)
    GX_TABLE_COLUMN(7, std::string, m_c7)
    GX_TABLE_COLUMN(8, std::string, m_c8)
    GX_TABLE_COLUMN(9, std::string, m_c9)
};

// A leading integer with two strings, one text column more than Table_dropinfo.
struct Table_countrywarhonor {
    GX_TABLE_RECORD(Table_countrywarhonor, "countrywarhonor", "uss")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, std::string, m_c2)
};

// Five columns as in the uuuuu records, but with text at column 1, so equal width does not mean
// equal layout.
struct Table_packtips {
    GX_TABLE_RECORD(Table_packtips, "packtips", "usuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
};

// Four integers and then the text at column 4. Its letters are in another order than those of
// Table_packtips, which has the same number of each, so the order of the string matters and not
// only its counts.
struct Table_ladderdesc {
    GX_TABLE_RECORD(Table_ladderdesc, "ladderdesc", "uuuus")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, std::string, m_c4)
};

// Shares us with Table_dropinfo, so column 1 is text in both and only the table name differs.
struct Table_sysnotice {
    GX_TABLE_RECORD(Table_sysnotice, "sysnotice", "us")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
};

// Nine integers, columns 0 to 8. With a single type throughout, the length of the string is the
// main thing to keep in step with the members.
struct Table_ninjastrength {
    GX_TABLE_RECORD(Table_ninjastrength, "ninjastrength", "uuuuuuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, uint32_t, m_c7)
    GX_TABLE_COLUMN(8, uint32_t, m_c8)
};

// An integer and one float, the shortest record with a float. It is declared apart from
// Table_ninjastrength, whose name is a prefix of this one, so a search for a table has to compare
// whole names.
struct Table_ninjastrengthconfig {
    GX_TABLE_RECORD(Table_ninjastrengthconfig, "ninjastrengthconfig", "uf")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, float, m_c1)
};

// Integer and text alternate over four columns, which puts the strings at the odd indices 1 and 3.
struct Table_functionconfig {
    GX_TABLE_RECORD(Table_functionconfig, "functionconfig", "usus")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, std::string, m_c3)
};

// Strings at 1 and 2, then two integers. Table_wheelpackconfig below starts with the same five
// letters and adds a sixth.
struct Table_wheelconfig {
    GX_TABLE_RECORD(Table_wheelconfig, "wheelconfig", "ussuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, std::string, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
};

// Table_wheelconfig with one more integer at column 5. Nothing links the two structs, so a column
// added to one has to be added to the other by hand if both tables gain it.
struct Table_wheelpackconfig {
    GX_TABLE_RECORD(Table_wheelpackconfig, "wheelpackconfig", "ussuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, std::string, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
};

// The last of the uuuuu records. It has no floats, while Table_newlifeprop below is mostly made of
// them.
struct Table_newlifeconfig {
    GX_TABLE_RECORD(Table_newlifeconfig, "newlifeconfig", "uuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
};

// Two integers and then eight floats, columns 2 to 9. The first float's index equals the number of
// integers before it, a quick way to check the string.
struct Table_newlifeprop {
    GX_TABLE_RECORD(Table_newlifeprop, "newlifeprop", "uuffffffff")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, uint32_t, m_c1)
    GX_TABLE_COLUMN(2, float, m_c2)
    GX_TABLE_COLUMN(3, float, m_c3)
    GX_TABLE_COLUMN(4, float, m_c4)
    GX_TABLE_COLUMN(5, float, m_c5)
    GX_TABLE_COLUMN(6, float, m_c6)
    GX_TABLE_COLUMN(7, float, m_c7)
    GX_TABLE_COLUMN(8, float, m_c8)
    GX_TABLE_COLUMN(9, float, m_c9)
};

// Text at column 1 and six integers from 2 to 7. The spelling ninjiasoulconfig is used alike in
// the struct, the table name and the list, so search for it in that form.
struct Table_ninjiasoulconfig {
    GX_TABLE_RECORD(Table_ninjiasoulconfig, "ninjiasoulconfig", "usuuuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_c0)
    GX_TABLE_COLUMN(1, std::string, m_c1)
    GX_TABLE_COLUMN(2, uint32_t, m_c2)
    GX_TABLE_COLUMN(3, uint32_t, m_c3)
    GX_TABLE_COLUMN(4, uint32_t, m_c4)
    GX_TABLE_COLUMN(5, uint32_t, m_c5)
    GX_TABLE_COLUMN(6, uint32_t, m_c6)
    GX_TABLE_COLUMN(7, uint32_t, m_c7)
};

// Names all 46 records in the order of their declarations; X is applied to each one, with no
// separator between entries, so X has to supply any comma or semicolon itself. The preprocessor
// knows no namespaces and passes bare names, so an expansion outside standin has to add standin::
// or bring the names into scope. For example, an X that expands to a call load<standin::T>();
// gives 46 calls. A new last entry needs a backslash put on the line before it, and none on its
// own.
#define GX_STANDIN_TABLE_LIST(X) \
    X(Table_chestbox) \
    X(Table_equipmentinfo) \
    X(Table_consumeinfo) \
    X(Table_markmerge) \
    X(Table_plunderinfo) \
    X(Table_ninjainfo) \
    X(Table_duelinfo) \
    X(Table_ninjutsuinfo) \
    X(Table_ninjamatch) \
    X(Table_roundinfo) \
    X(Table_playerlevel) \
    X(Table_playemedal) \
    X(Table_storyinfo) \
    X(Table_giftinfo) \
    X(Table_rushtower) \
    X(Table_towerfloor) \
    X(Table_ninjaupgrade) \
    X(Table_equipupgrade) \
    X(Table_ninjutsuupgrade) \
    X(Table_firstpurchase) \
    X(Table_iapiteminfo) \
    X(Table_markinfo) \
    X(Table_markupgrade) \
    X(Table_ninjabookrank) \
    X(Table_ninjutsubookrank) \
    X(Table_equipbookrank) \
    X(Table_newcardinfo) \
    X(Table_ninjafiveprop) \
    X(Table_normalconfig) \
    X(Table_warconfig) \
    X(Table_ladderconfig) \
    X(Table_wealthactivity) \
    X(Table_dropinfo) \
    X(Table_recruitinfo) \
    X(Table_countrywarhonor) \
    X(Table_packtips) \
    X(Table_ladderdesc) \
    X(Table_sysnotice) \
    X(Table_ninjastrength) \
    X(Table_ninjastrengthconfig) \
    X(Table_functionconfig) \
    X(Table_wheelconfig) \
    X(Table_wheelpackconfig) \
    X(Table_newlifeconfig) \
    X(Table_newlifeprop) \
    X(Table_ninjiasoulconfig)

}  // namespace standin

#endif
