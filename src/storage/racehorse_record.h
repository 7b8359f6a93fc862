/*
 * Lays out the master record of one racehorse. Its first 1064 bytes are the racehorse line's horse
 * part, byte for byte. The line's five 590-byte past-run blocks and fifty 23-byte older-run blocks
 * are stored transposed, as one table per block field holding that field for every run. A 200-byte
 * memo then follows that no line fills. Record<RacehorseLayout> reads and writes fields by these
 * offsets; pastRunFields and olderRunFields give the block fields in block order, so a line's
 * blocks can be split into the tables or rebuilt from them field by field.
 */
#pragma once
// The master record of one racehorse: the racehorse line rearranged (the
// horse part as delivered, the five past-run blocks and the fifty older-run
// blocks transposed into one table per block field) and the user's memo.
// Kept in database/uma_data/kyousouba.dbf through the <prefix>uma.idx
// indexes, and copied line by line into the race day's horse file.

#include <array>

#include "storage/record.h"

namespace gallopex {

struct RacehorseLayout {
  // 5364 = 5164 line bytes + 200 memo bytes, and 5164 = 1064 + 5 * 590 + 50 * 23. A field added or
  // widened in any part shifts every offset after it.
  static constexpr int size = 5364;
  // The horse part: record offset o holds line byte o + 1.
  static constexpr TextField horseId{.offset = 0, .width = 7};
  // Horse-part offsets run contiguously, each the previous one plus its width, so horseName at 7
  // follows the seven-byte horseId. A horseLineN name gives the line byte N the field starts at
  // (horseLine38 at offset 37).
  static constexpr TextField horseName{.offset = 7, .width = 30};
  static constexpr TextField horseLine38{.offset = 37, .width = 40};
  static constexpr TextField birthYear{.offset = 77, .width = 4};
  static constexpr TextField birthMonthDay{.offset = 81, .width = 4};
  static constexpr TextField coatColourCode{.offset = 85, .width = 2};
  static constexpr TextField horseLine88{.offset = 87, .width = 2};
  static constexpr TextField horseLine90{.offset = 89, .width = 3};
  static constexpr TextField breedingMarkCode{.offset = 92, .width = 2};
  static constexpr TextField sexCode{.offset = 94, .width = 1};
  static constexpr TextField horseLine96{.offset = 95, .width = 2};
  // The four pedigree entries (sire, dam, dam's sire, dam's dam) each pair a 7-byte id with a
  // 34-byte name: 41 bytes apiece, from offset 97 to 261.
  static constexpr TextField sireId{.offset = 97, .width = 7};
  static constexpr TextField sireName{.offset = 104, .width = 34};
  static constexpr TextField damId{.offset = 138, .width = 7};
  static constexpr TextField damName{.offset = 145, .width = 34};
  static constexpr TextField damSireId{.offset = 179, .width = 7};
  static constexpr TextField damSireName{.offset = 186, .width = 34};
  static constexpr TextField damDamId{.offset = 220, .width = 7};
  static constexpr TextField damDamName{.offset = 227, .width = 34};
  static constexpr TextField horseLine262{.offset = 261, .width = 82};
  // Owner name is line bytes 344-383, right after the 82-byte horseLine262 (offsets 261-342).
  static constexpr TextField ownerName{.offset = 343, .width = 40};
  static constexpr TextField horseLine384{.offset = 383, .width = 20};
  static constexpr TextField horseLine404{.offset = 403, .width = 20};
  static constexpr TextField breederName{.offset = 423, .width = 40};
  static constexpr TextField horseLine464{.offset = 463, .width = 20};
  static constexpr TextField horseLine484{.offset = 483, .width = 5};
  static constexpr TextField horseLine489{.offset = 488, .width = 5};
  static constexpr TextField horseLine494{.offset = 493, .width = 32};
  static constexpr TextField horseLine526{.offset = 525, .width = 8};
  static constexpr TextField horseLine534{.offset = 533, .width = 2};
  static constexpr TextField horseLine536{.offset = 535, .width = 1};
  static constexpr TextField horseLine537{.offset = 536, .width = 8};
  static constexpr TextField horseLine545{.offset = 544, .width = 1};
  static constexpr TextField horseLine546{.offset = 545, .width = 8};
  static constexpr TextField horseLine554{.offset = 553, .width = 6};
  static constexpr TextField horseLine560{.offset = 559, .width = 10};
  static constexpr TextField mainPrize{.offset = 569, .width = 10};
  static constexpr TextField prizeEarned{.offset = 579, .width = 10};
  static constexpr TextField horseLine590{.offset = 589, .width = 10};
  static constexpr TextField horseLine600{.offset = 599, .width = 10};
  static constexpr TextField prizeAdded{.offset = 609, .width = 10};
  static constexpr TextField horseLine620{.offset = 619, .width = 1};
  static constexpr TextField horseLine621{.offset = 620, .width = 1};
  static constexpr TextField horseLine622{.offset = 621, .width = 1};
  static constexpr TextField horseLine623{.offset = 622, .width = 1};
  static constexpr TextField horseLine624{.offset = 623, .width = 1};
  // dataDate covers line bytes 625-632. The count fields that follow are all text, not binary
  // numbers: three bytes per count in the two totals, two bytes per count in the tables after
  // them.
  static constexpr TextField dataDate{.offset = 624, .width = 8};
  // careerTotal's four three-byte counts fill offsets 632-643, and otherTotal's fill 644-655.
  static constexpr TextField careerTotalFirst{.offset = 632, .width = 3};
  static constexpr TextField careerTotalSecond{.offset = 635, .width = 3};
  static constexpr TextField careerTotalThird{.offset = 638, .width = 3};
  static constexpr TextField careerTotalOther{.offset = 641, .width = 3};
  static constexpr TextField otherTotalFirst{.offset = 644, .width = 3};
  static constexpr TextField otherTotalSecond{.offset = 647, .width = 3};
  static constexpr TextField otherTotalThird{.offset = 650, .width = 3};
  static constexpr TextField otherTotalOther{.offset = 653, .width = 3};
  // From here, counts come in groups of four two-byte fields, First, Second, Third, Other, eight
  // bytes per group. Group g (0-based) starts at 656 + 8 * g, so turfRightFirst at 672 is g = 2.
  static constexpr TextField exchangeFirst{.offset = 656, .width = 2};
  static constexpr TextField exchangeSecond{.offset = 658, .width = 2};
  static constexpr TextField exchangeThird{.offset = 660, .width = 2};
  static constexpr TextField exchangeOther{.offset = 662, .width = 2};
  // This one group is indexed by running style (Escape, Front, Stalk, Closer) in the four slots
  // that the other groups give to First to Other.
  static constexpr TextField styleTop2Escape{.offset = 664, .width = 2};
  static constexpr TextField styleTop2Front{.offset = 666, .width = 2};
  static constexpr TextField styleTop2Stalk{.offset = 668, .width = 2};
  static constexpr TextField styleTop2Closer{.offset = 670, .width = 2};
  // Track and direction groups follow: turf right and left, dirt right and left, straight, and
  // jumps, six groups from 672 to 719.
  static constexpr TextField turfRightFirst{.offset = 672, .width = 2};
  static constexpr TextField turfRightSecond{.offset = 674, .width = 2};
  static constexpr TextField turfRightThird{.offset = 676, .width = 2};
  static constexpr TextField turfRightOther{.offset = 678, .width = 2};
  static constexpr TextField turfLeftFirst{.offset = 680, .width = 2};
  static constexpr TextField turfLeftSecond{.offset = 682, .width = 2};
  static constexpr TextField turfLeftThird{.offset = 684, .width = 2};
  static constexpr TextField turfLeftOther{.offset = 686, .width = 2};
  static constexpr TextField dirtRightFirst{.offset = 688, .width = 2};
  static constexpr TextField dirtRightSecond{.offset = 690, .width = 2};
  static constexpr TextField dirtRightThird{.offset = 692, .width = 2};
  static constexpr TextField dirtRightOther{.offset = 694, .width = 2};
  static constexpr TextField dirtLeftFirst{.offset = 696, .width = 2};
  static constexpr TextField dirtLeftSecond{.offset = 698, .width = 2};
  static constexpr TextField dirtLeftThird{.offset = 700, .width = 2};
  static constexpr TextField dirtLeftOther{.offset = 702, .width = 2};
  static constexpr TextField straightFirst{.offset = 704, .width = 2};
  static constexpr TextField straightSecond{.offset = 706, .width = 2};
  static constexpr TextField straightThird{.offset = 708, .width = 2};
  static constexpr TextField straightOther{.offset = 710, .width = 2};
  static constexpr TextField jumpsFirst{.offset = 712, .width = 2};
  static constexpr TextField jumpsSecond{.offset = 714, .width = 2};
  static constexpr TextField jumpsThird{.offset = 716, .width = 2};
  static constexpr TextField jumpsOther{.offset = 718, .width = 2};
  // Going groups: turf, dirt and jump, each split into Good, Yielding, Heavy and Bad. These twelve
  // groups run from 720 to 815.
  static constexpr TextField turfGoodFirst{.offset = 720, .width = 2};
  static constexpr TextField turfGoodSecond{.offset = 722, .width = 2};
  static constexpr TextField turfGoodThird{.offset = 724, .width = 2};
  static constexpr TextField turfGoodOther{.offset = 726, .width = 2};
  static constexpr TextField turfYieldingFirst{.offset = 728, .width = 2};
  static constexpr TextField turfYieldingSecond{.offset = 730, .width = 2};
  static constexpr TextField turfYieldingThird{.offset = 732, .width = 2};
  static constexpr TextField turfYieldingOther{.offset = 734, .width = 2};
  static constexpr TextField turfHeavyFirst{.offset = 736, .width = 2};
  static constexpr TextField turfHeavySecond{.offset = 738, .width = 2};
  static constexpr TextField turfHeavyThird{.offset = 740, .width = 2};
  static constexpr TextField turfHeavyOther{.offset = 742, .width = 2};
  static constexpr TextField turfBadFirst{.offset = 744, .width = 2};
  static constexpr TextField turfBadSecond{.offset = 746, .width = 2};
  static constexpr TextField turfBadThird{.offset = 748, .width = 2};
  static constexpr TextField turfBadOther{.offset = 750, .width = 2};
  static constexpr TextField dirtGoodFirst{.offset = 752, .width = 2};
  static constexpr TextField dirtGoodSecond{.offset = 754, .width = 2};
  static constexpr TextField dirtGoodThird{.offset = 756, .width = 2};
  static constexpr TextField dirtGoodOther{.offset = 758, .width = 2};
  static constexpr TextField dirtYieldingFirst{.offset = 760, .width = 2};
  static constexpr TextField dirtYieldingSecond{.offset = 762, .width = 2};
  static constexpr TextField dirtYieldingThird{.offset = 764, .width = 2};
  static constexpr TextField dirtYieldingOther{.offset = 766, .width = 2};
  static constexpr TextField dirtHeavyFirst{.offset = 768, .width = 2};
  static constexpr TextField dirtHeavySecond{.offset = 770, .width = 2};
  static constexpr TextField dirtHeavyThird{.offset = 772, .width = 2};
  static constexpr TextField dirtHeavyOther{.offset = 774, .width = 2};
  static constexpr TextField dirtBadFirst{.offset = 776, .width = 2};
  static constexpr TextField dirtBadSecond{.offset = 778, .width = 2};
  static constexpr TextField dirtBadThird{.offset = 780, .width = 2};
  static constexpr TextField dirtBadOther{.offset = 782, .width = 2};
  static constexpr TextField jumpGoodFirst{.offset = 784, .width = 2};
  static constexpr TextField jumpGoodSecond{.offset = 786, .width = 2};
  static constexpr TextField jumpGoodThird{.offset = 788, .width = 2};
  static constexpr TextField jumpGoodOther{.offset = 790, .width = 2};
  static constexpr TextField jumpYieldingFirst{.offset = 792, .width = 2};
  static constexpr TextField jumpYieldingSecond{.offset = 794, .width = 2};
  static constexpr TextField jumpYieldingThird{.offset = 796, .width = 2};
  static constexpr TextField jumpYieldingOther{.offset = 798, .width = 2};
  static constexpr TextField jumpHeavyFirst{.offset = 800, .width = 2};
  static constexpr TextField jumpHeavySecond{.offset = 802, .width = 2};
  static constexpr TextField jumpHeavyThird{.offset = 804, .width = 2};
  static constexpr TextField jumpHeavyOther{.offset = 806, .width = 2};
  static constexpr TextField jumpBadFirst{.offset = 808, .width = 2};
  static constexpr TextField jumpBadSecond{.offset = 810, .width = 2};
  static constexpr TextField jumpBadThird{.offset = 812, .width = 2};
  static constexpr TextField jumpBadOther{.offset = 814, .width = 2};
  // Distance groups, turf first: eight bands (To1000 through To2200, then Over2200), from 816 to
  // 879. The dirt bands repeat them from 880 to 943.
  static constexpr TextField turfTo1000First{.offset = 816, .width = 2};
  static constexpr TextField turfTo1000Second{.offset = 818, .width = 2};
  static constexpr TextField turfTo1000Third{.offset = 820, .width = 2};
  static constexpr TextField turfTo1000Other{.offset = 822, .width = 2};
  static constexpr TextField turfTo1200First{.offset = 824, .width = 2};
  static constexpr TextField turfTo1200Second{.offset = 826, .width = 2};
  static constexpr TextField turfTo1200Third{.offset = 828, .width = 2};
  static constexpr TextField turfTo1200Other{.offset = 830, .width = 2};
  static constexpr TextField turfTo1400First{.offset = 832, .width = 2};
  static constexpr TextField turfTo1400Second{.offset = 834, .width = 2};
  static constexpr TextField turfTo1400Third{.offset = 836, .width = 2};
  static constexpr TextField turfTo1400Other{.offset = 838, .width = 2};
  static constexpr TextField turfTo1600First{.offset = 840, .width = 2};
  static constexpr TextField turfTo1600Second{.offset = 842, .width = 2};
  static constexpr TextField turfTo1600Third{.offset = 844, .width = 2};
  static constexpr TextField turfTo1600Other{.offset = 846, .width = 2};
  static constexpr TextField turfTo1800First{.offset = 848, .width = 2};
  static constexpr TextField turfTo1800Second{.offset = 850, .width = 2};
  static constexpr TextField turfTo1800Third{.offset = 852, .width = 2};
  static constexpr TextField turfTo1800Other{.offset = 854, .width = 2};
  static constexpr TextField turfTo2000First{.offset = 856, .width = 2};
  static constexpr TextField turfTo2000Second{.offset = 858, .width = 2};
  static constexpr TextField turfTo2000Third{.offset = 860, .width = 2};
  static constexpr TextField turfTo2000Other{.offset = 862, .width = 2};
  static constexpr TextField turfTo2200First{.offset = 864, .width = 2};
  static constexpr TextField turfTo2200Second{.offset = 866, .width = 2};
  static constexpr TextField turfTo2200Third{.offset = 868, .width = 2};
  static constexpr TextField turfTo2200Other{.offset = 870, .width = 2};
  static constexpr TextField turfOver2200First{.offset = 872, .width = 2};
  static constexpr TextField turfOver2200Second{.offset = 874, .width = 2};
  static constexpr TextField turfOver2200Third{.offset = 876, .width = 2};
  static constexpr TextField turfOver2200Other{.offset = 878, .width = 2};
  static constexpr TextField dirtTo1000First{.offset = 880, .width = 2};
  static constexpr TextField dirtTo1000Second{.offset = 882, .width = 2};
  static constexpr TextField dirtTo1000Third{.offset = 884, .width = 2};
  static constexpr TextField dirtTo1000Other{.offset = 886, .width = 2};
  static constexpr TextField dirtTo1200First{.offset = 888, .width = 2};
  static constexpr TextField dirtTo1200Second{.offset = 890, .width = 2};
  static constexpr TextField dirtTo1200Third{.offset = 892, .width = 2};
  static constexpr TextField dirtTo1200Other{.offset = 894, .width = 2};
  static constexpr TextField dirtTo1400First{.offset = 896, .width = 2};
  static constexpr TextField dirtTo1400Second{.offset = 898, .width = 2};
  static constexpr TextField dirtTo1400Third{.offset = 900, .width = 2};
  static constexpr TextField dirtTo1400Other{.offset = 902, .width = 2};
  static constexpr TextField dirtTo1600First{.offset = 904, .width = 2};
  static constexpr TextField dirtTo1600Second{.offset = 906, .width = 2};
  static constexpr TextField dirtTo1600Third{.offset = 908, .width = 2};
  static constexpr TextField dirtTo1600Other{.offset = 910, .width = 2};
  static constexpr TextField dirtTo1800First{.offset = 912, .width = 2};
  static constexpr TextField dirtTo1800Second{.offset = 914, .width = 2};
  static constexpr TextField dirtTo1800Third{.offset = 916, .width = 2};
  static constexpr TextField dirtTo1800Other{.offset = 918, .width = 2};
  static constexpr TextField dirtTo2000First{.offset = 920, .width = 2};
  static constexpr TextField dirtTo2000Second{.offset = 922, .width = 2};
  static constexpr TextField dirtTo2000Third{.offset = 924, .width = 2};
  static constexpr TextField dirtTo2000Other{.offset = 926, .width = 2};
  static constexpr TextField dirtTo2200First{.offset = 928, .width = 2};
  static constexpr TextField dirtTo2200Second{.offset = 930, .width = 2};
  static constexpr TextField dirtTo2200Third{.offset = 932, .width = 2};
  static constexpr TextField dirtTo2200Other{.offset = 934, .width = 2};
  static constexpr TextField dirtOver2200First{.offset = 936, .width = 2};
  static constexpr TextField dirtOver2200Second{.offset = 938, .width = 2};
  static constexpr TextField dirtOver2200Third{.offset = 940, .width = 2};
  static constexpr TextField dirtOver2200Other{.offset = 942, .width = 2};
  // The last 120 bytes of the horse part. They end at offset 1064 = kHorsePartBytes, where the
  // past-run tables begin.
  static constexpr TextField horseLine945{.offset = 944, .width = 120};
  // The five past runs, element 1 the most recent; block byte b of width w
  // lies at 1064 + 5 * (b - 1).
  static constexpr TextField pastVenueCode{.offset = 1064, .width = 2, .d1 = {1, 5}};
  // Each past-run table holds five elements of its width, so the next table starts 5 * width later
  // (1064 + 5 * 2 = 1074). Element k of a field lies at offset + (k - 1) * width.
  static constexpr TextField pastYear{.offset = 1074, .width = 4, .d1 = {1, 5}};
  static constexpr TextField pastMeetingNo{.offset = 1094, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastMeetingDay{.offset = 1104, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRaceNo{.offset = 1114, .width = 2, .d1 = {1, 5}};
  // In the line, block byte b of run k is line byte 1064 + 590 * (k - 1) + b. So the race date of
  // run 3 (block bytes 13-20) comes from line bytes 2257-2264 and is stored at 1124 + 2 * 8 = 1140
  // to 1147.
  static constexpr TextField pastRaceDate{.offset = 1124, .width = 8, .d1 = {1, 5}};
  // A pastRunByteN name gives its byte N within the 590-byte block. pastRunByte21 lies at 1064 + 5
  // * 20 = 1164, after the 20 bytes of venue, year, meeting number, day, race number and date.
  static constexpr TextField pastRunByte21{.offset = 1164, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte23{.offset = 1174, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte24{.offset = 1179, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte25{.offset = 1184, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte26{.offset = 1189, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte27{.offset = 1194, .width = 3, .d1 = {1, 5}};
  static constexpr TextField pastRunByte30{.offset = 1209, .width = 30, .d1 = {1, 5}};
  // Block bytes 60-73. The 30-byte field before it starts at 1209, so this table starts 5 * 30 =
  // 150 bytes later.
  static constexpr TextField pastRaceName{.offset = 1359, .width = 14, .d1 = {1, 5}};
  static constexpr TextField pastGradeCode{.offset = 1429, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte75{.offset = 1434, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte77{.offset = 1444, .width = 18, .d1 = {1, 5}};
  static constexpr TextField pastRunByte95{.offset = 1534, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte97{.offset = 1544, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte99{.offset = 1554, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte100{.offset = 1559, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastClassCode{.offset = 1564, .width = 5, .d1 = {1, 5}};
  static constexpr TextField pastRunByte106{.offset = 1589, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte108{.offset = 1599, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte109{.offset = 1604, .width = 5, .d1 = {1, 5}};
  static constexpr TextField pastRunByte114{.offset = 1629, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastTrackCode{.offset = 1639, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastDirection{.offset = 1644, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte118{.offset = 1649, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastCourseLetter{.offset = 1654, .width = 1, .d1 = {1, 5}};
  // Block bytes 120-123: the distance is kept as four text bytes, as in the line.
  static constexpr TextField pastDistance{.offset = 1659, .width = 4, .d1 = {1, 5}};
  static constexpr TextField pastRunByte124{.offset = 1679, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte126{.offset = 1689, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastPace{.offset = 1699, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte129{.offset = 1704, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastGoing{.offset = 1709, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte131{.offset = 1714, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte132{.offset = 1719, .width = 20, .d1 = {1, 5}};
  // The bracket number is block byte 152, and the horse number follows at 153-154.
  static constexpr TextField pastBracketNo{.offset = 1819, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastHorseNo{.offset = 1824, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte155{.offset = 1834, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte157{.offset = 1844, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte159{.offset = 1854, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte160{.offset = 1859, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte162{.offset = 1869, .width = 40, .d1 = {1, 5}};
  static constexpr TextField pastRunByte202{.offset = 2069, .width = 20, .d1 = {1, 5}};
  static constexpr TextField pastRunByte222{.offset = 2169, .width = 20, .d1 = {1, 5}};
  // Blinkers is block byte 242, and the weight carried follows at 243-245.
  static constexpr TextField pastBlinkers{.offset = 2269, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastWeightCarried{.offset = 2274, .width = 3, .d1 = {1, 5}};
  static constexpr TextField pastRunByte246{.offset = 2289, .width = 3, .d1 = {1, 5}};
  static constexpr TextField pastRunByte249{.offset = 2304, .width = 3, .d1 = {1, 5}};
  static constexpr TextField pastRunByte252{.offset = 2319, .width = 3, .d1 = {1, 5}};
  static constexpr TextField pastRunByte255{.offset = 2334, .width = 5, .d1 = {1, 5}};
  static constexpr TextField pastRunByte260{.offset = 2359, .width = 32, .d1 = {1, 5}};
  static constexpr TextField pastRunByte292{.offset = 2519, .width = 8, .d1 = {1, 5}};
  static constexpr TextField pastRunByte300{.offset = 2559, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte301{.offset = 2564, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte303{.offset = 2574, .width = 5, .d1 = {1, 5}};
  static constexpr TextField pastRunByte308{.offset = 2599, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte309{.offset = 2604, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte310{.offset = 2609, .width = 5, .d1 = {1, 5}};
  static constexpr TextField pastRunByte315{.offset = 2634, .width = 32, .d1 = {1, 5}};
  static constexpr TextField pastRunByte347{.offset = 2794, .width = 8, .d1 = {1, 5}};
  static constexpr TextField pastRunByte355{.offset = 2834, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte357{.offset = 2844, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte358{.offset = 2849, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte359{.offset = 2854, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte360{.offset = 2859, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte362{.offset = 2869, .width = 5, .d1 = {1, 5}};
  static constexpr TextField pastRunByte367{.offset = 2894, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte369{.offset = 2904, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte371{.offset = 2914, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte373{.offset = 2924, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte374{.offset = 2929, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte375{.offset = 2934, .width = 4, .d1 = {1, 5}};
  static constexpr TextField pastRunByte379{.offset = 2954, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte381{.offset = 2964, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte382{.offset = 2969, .width = 3, .d1 = {1, 5}};
  static constexpr TextField pastRunByte385{.offset = 2984, .width = 3, .d1 = {1, 5}};
  static constexpr TextField pastRunByte388{.offset = 2999, .width = 3, .d1 = {1, 5}};
  // The four corner fields take block bytes 391-398, two bytes each. After them, the names resume
  // at pastRunByte399 and pastRunByte400.
  static constexpr TextField pastCorner1{.offset = 3014, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastCorner2{.offset = 3024, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastCorner3{.offset = 3034, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastCorner4{.offset = 3044, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte399{.offset = 3054, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte400{.offset = 3059, .width = 1, .d1 = {1, 5}};
  // The two workout dates are block bytes 401-408 and 409-416, which is why the next field is
  // pastRunByte417.
  static constexpr TextField pastWorkoutDate1{.offset = 3064, .width = 8, .d1 = {1, 5}};
  static constexpr TextField pastWorkoutDate2{.offset = 3104, .width = 8, .d1 = {1, 5}};
  static constexpr TextField pastRunByte417{.offset = 3144, .width = 6, .d1 = {1, 5}};
  static constexpr TextField pastRunByte423{.offset = 3174, .width = 2, .d1 = {1, 5}};
  static constexpr TextField pastRunByte425{.offset = 3184, .width = 2, .d1 = {1, 5}};
  // The seven six-byte split times take block bytes 427-468, and each of their tables is 30 bytes
  // long.
  static constexpr TextField pastWorkout8F{.offset = 3194, .width = 6, .d1 = {1, 5}};
  static constexpr TextField pastWorkout7F{.offset = 3224, .width = 6, .d1 = {1, 5}};
  static constexpr TextField pastWorkout6F{.offset = 3254, .width = 6, .d1 = {1, 5}};
  static constexpr TextField pastWorkout5F{.offset = 3284, .width = 6, .d1 = {1, 5}};
  static constexpr TextField pastWorkout4F{.offset = 3314, .width = 6, .d1 = {1, 5}};
  static constexpr TextField pastWorkout3F{.offset = 3344, .width = 6, .d1 = {1, 5}};
  static constexpr TextField pastWorkout1F{.offset = 3374, .width = 6, .d1 = {1, 5}};
  static constexpr TextField pastRunByte469{.offset = 3404, .width = 1, .d1 = {1, 5}};
  static constexpr TextField pastRunByte470{.offset = 3409, .width = 6, .d1 = {1, 5}};
  static constexpr TextField pastRunByte476{.offset = 3439, .width = 1, .d1 = {1, 5}};
  // Block bytes 477-516, a 40-byte text whose table is 200 bytes long.
  static constexpr TextField pastExceptionNote{.offset = 3444, .width = 40, .d1 = {1, 5}};
  static constexpr TextField pastRunByte517{.offset = 3644, .width = 30, .d1 = {1, 5}};
  static constexpr TextField pastRunByte547{.offset = 3794, .width = 4, .d1 = {1, 5}};
  // Block bytes 551-590 close the block at kPastRunBlockBytes. This table ends at 3814 + 5 * 40 =
  // 4014, where the older-run tables begin.
  static constexpr TextField pastRunByte551{.offset = 3814, .width = 40, .d1 = {1, 5}};
  // Fifty older runs (6 to 55); block byte b lies at 4014 + 50 * (b - 1).
  static constexpr TextField olderVenueCode{.offset = 4014, .width = 2, .d1 = {6, 50}};
  // The step from olderVenueCode to olderYear is 50 * 2 = 100 bytes, so each older table holds
  // fifty elements, runs 6 to 55. Element k lies at offset + (k - 6) * width.
  static constexpr TextField olderYear{.offset = 4114, .width = 4, .d1 = {6, 50}};
  static constexpr TextField olderMeetingNo{.offset = 4314, .width = 2, .d1 = {6, 50}};
  static constexpr TextField olderMeetingDay{.offset = 4414, .width = 2, .d1 = {6, 50}};
  static constexpr TextField olderRaceNo{.offset = 4514, .width = 2, .d1 = {6, 50}};
  // For example, the race date of run 10 is block bytes 13-20 of the fifth older block. It comes
  // from line bytes 4014 + 23 * 4 + 13 = 4119 to 4126 and is stored at 4614 + 4 * 8 = 4646.
  static constexpr TextField olderRaceDate{.offset = 4614, .width = 8, .d1 = {6, 50}};
  // Block bytes 21 and 22-23 close the 23-byte older block. The last table ends at 5064 + 50 * 2 =
  // 5164, the line length, where the memo starts.
  static constexpr TextField olderRunByte21{.offset = 5014, .width = 1, .d1 = {6, 50}};
  static constexpr TextField olderRunByte22{.offset = 5064, .width = 2, .d1 = {6, 50}};
  // The user's note, never part of a line.
  static constexpr TextField memo{.offset = 5164, .width = 200};

  // Every field of a past-run block and of an older-run block, in block order.
  static constexpr std::array pastRunFields{
      pastVenueCode, pastYear, pastMeetingNo, pastMeetingDay, pastRaceNo, pastRaceDate, pastRunByte21,
      pastRunByte23, pastRunByte24, pastRunByte25, pastRunByte26, pastRunByte27, pastRunByte30,
      pastRaceName, pastGradeCode, pastRunByte75, pastRunByte77, pastRunByte95, pastRunByte97,
      pastRunByte99, pastRunByte100, pastClassCode, pastRunByte106, pastRunByte108, pastRunByte109,
      pastRunByte114, pastTrackCode, pastDirection, pastRunByte118, pastCourseLetter, pastDistance,
      pastRunByte124, pastRunByte126, pastPace, pastRunByte129, pastGoing, pastRunByte131,
      pastRunByte132, pastBracketNo, pastHorseNo, pastRunByte155, pastRunByte157, pastRunByte159,
      pastRunByte160, pastRunByte162, pastRunByte202, pastRunByte222, pastBlinkers, pastWeightCarried,
      pastRunByte246, pastRunByte249, pastRunByte252, pastRunByte255, pastRunByte260, pastRunByte292,
      pastRunByte300, pastRunByte301, pastRunByte303, pastRunByte308, pastRunByte309, pastRunByte310,
      pastRunByte315, pastRunByte347, pastRunByte355, pastRunByte357, pastRunByte358, pastRunByte359,
      pastRunByte360, pastRunByte362, pastRunByte367, pastRunByte369, pastRunByte371, pastRunByte373,
      pastRunByte374, pastRunByte375, pastRunByte379, pastRunByte381, pastRunByte382, pastRunByte385,
      pastRunByte388, pastCorner1, pastCorner2, pastCorner3, pastCorner4, pastRunByte399,
      pastRunByte400, pastWorkoutDate1, pastWorkoutDate2, pastRunByte417, pastRunByte423,
      pastRunByte425, pastWorkout8F, pastWorkout7F, pastWorkout6F, pastWorkout5F, pastWorkout4F,
      pastWorkout3F, pastWorkout1F, pastRunByte469, pastRunByte470, pastRunByte476, pastExceptionNote,
      pastRunByte517, pastRunByte547, pastRunByte551};
  // Widths 2 + 4 + 2 + 2 + 2 + 8 + 1 + 2 = 23, one older block, just as pastRunFields covers block
  // bytes 1-590 of a past block. Splitting a line therefore copies the horse part, then walks each
  // block's fields in list order, stepping by the block size between runs.
  static constexpr std::array olderRunFields{
      olderVenueCode, olderYear, olderMeetingNo, olderMeetingDay, olderRaceNo, olderRaceDate,
      olderRunByte21, olderRunByte22};
};
using RacehorseRecord = Record<RacehorseLayout>;

// A racehorse line without CR LF, and where its blocks begin (1-based).
inline constexpr int kRacehorseLineBytes = 5164;
// The horse part occupies line bytes 1-1064 and record offsets 0-1063 alike, so it copies across
// without rearranging.
inline constexpr int kHorsePartBytes = 1064;
// 5 * 590 = 2950 bytes of past runs, at line bytes 1065-4014.
inline constexpr int kPastRunBlockBytes = 590;
// 50 * 23 = 1150 bytes of older runs, at line bytes 4015-5164.
inline constexpr int kOlderRunBlockBytes = 23;
// Both the 0-based line offset of the first past block and the record offset of the first past-run
// table. In the line, block k starts 590 * (k - 1) further on; in the record, the table of block
// byte b starts 5 * (b - 1) further on.
inline constexpr int kPastRunBlocksOffset = 1064;
// 4014 = 1064 + 5 * 590, the same in line and record, because the past-run tables take exactly the
// 2950 bytes that the five blocks do.
inline constexpr int kOlderRunBlocksOffset = 4014;

}  // namespace gallopex
