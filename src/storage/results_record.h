/*
 * Describes, as fixed byte offsets, one 11236-byte record of a race's results that
 * Record<ResultsLayout> reads and writes. Its three parts follow one another without a gap. The
 * race line fills offsets 0-2473. Seventy-five runner arrays follow, each holding 18 elements of
 * its width stored back to back, so that one member's 18 runners come before the next member's.
 * The computed 16-bit members take the last 266 bytes. kResultsRunnerMembers lists the runner
 * arrays in the same order, and kResultsComputedOffset and kResultsComputedBytes mark where the
 * computed part starts and how long it is.
 */
#pragma once
// The results of one race: the race line's bytes 1-2474, the 18 runner
// arrays of the runner lines' bytes 1-472, and the figures the index pass
// computes. Record n of database\sei_data\<MeetingKey>.dbf is race n.

#include <array>

#include "storage/record.h"

namespace gallopex {

// Each member gives a byte offset from the start of the record, and a text member also gives a
// width. The offsets must add up: a member's offset plus its width (times 18 for an array) is the
// next member's offset, and the last member ends at size.
struct ResultsLayout {
  // This is 2474 race-line bytes, plus 8496 runner bytes (472 × 18), plus 266 computed bytes. A
  // change of width anywhere shifts every later offset, so files written with the old layout would
  // no longer read right.
  static constexpr int size = 11236;

  // Race line bytes 1-2474, in order (member at offset o holds bytes o+1..o+w).
  static constexpr int raceBytes = 2474;
  // The first six members hold the race's key (venue, year, meeting, day, race number, date), 20
  // bytes in all. The runner arrays begin with the same six members in the same widths.
  static constexpr TextField venueCode{.offset = 0, .width = 2};
  static constexpr TextField raceYear{.offset = 2, .width = 4};
  static constexpr TextField meetingNo{.offset = 6, .width = 2};
  static constexpr TextField meetingDay{.offset = 8, .width = 2};
  static constexpr TextField raceNo{.offset = 10, .width = 2};
  static constexpr TextField raceDate{.offset = 12, .width = 8};
  // A member named raceLineN starts at byte N of the race line, counting from 1, so here offset 20
  // holds bytes 21-22. These members keep their bytes in the record without a name of their own.
  static constexpr TextField raceLine21{.offset = 20, .width = 2};
  static constexpr TextField raceLine23{.offset = 22, .width = 1};
  static constexpr TextField raceLine24{.offset = 23, .width = 1};
  static constexpr TextField raceLine25{.offset = 24, .width = 1};
  static constexpr TextField raceLine26{.offset = 25, .width = 1};
  // editionNo takes bytes 27-29. raceTitle then runs from offset 29 for 30 bytes, and the next
  // member starts at 59.
  static constexpr TextField editionNo{.offset = 26, .width = 3};
  static constexpr TextField raceTitle{.offset = 29, .width = 30};
  // This member is 14 bytes wide, so bytes 60-73 come before gradeCode at offset 73 (byte 74).
  static constexpr TextField raceLine60{.offset = 59, .width = 14};
  static constexpr TextField gradeCode{.offset = 73, .width = 1};
  static constexpr TextField raceLine75{.offset = 74, .width = 2};
  static constexpr TextField conditionName{.offset = 76, .width = 18};
  static constexpr TextField raceLine95{.offset = 94, .width = 2};
  static constexpr TextField raceLine97{.offset = 96, .width = 2};
  static constexpr TextField categoryCode{.offset = 98, .width = 1};
  static constexpr TextField raceLine100{.offset = 99, .width = 1};
  // classCode is five bytes wide (offsets 100-104). raceLine106 therefore starts at offset 105,
  // that is, byte 106.
  static constexpr TextField classCode{.offset = 100, .width = 5};
  static constexpr TextField raceLine106{.offset = 105, .width = 2};
  static constexpr TextField raceLine108{.offset = 107, .width = 1};
  static constexpr TextField raceLine109{.offset = 108, .width = 5};
  static constexpr TextField raceLine114{.offset = 113, .width = 2};
  static constexpr TextField surfaceCode{.offset = 115, .width = 1};
  static constexpr TextField raceLine117{.offset = 116, .width = 1};
  static constexpr TextField raceLine118{.offset = 117, .width = 1};
  static constexpr TextField raceLine119{.offset = 118, .width = 1};
  // distance is four text bytes at offsets 119-122, so it is held as text and not as a binary
  // number.
  static constexpr TextField distance{.offset = 119, .width = 4};
  static constexpr TextField raceLine124{.offset = 123, .width = 1};
  static constexpr TextField raceLine125{.offset = 124, .width = 8};
  static constexpr TextField raceLine133{.offset = 132, .width = 4};
  // Three groups of the same shape follow one another: 30 bytes, then 3, then 8, plus their
  // neighbours (raceLine137/167/170, raceLine190/220/223, raceLine245/275/278). The repeated
  // widths keep each group's start 53 or 55 bytes after the previous one.
  static constexpr TextField raceLine137{.offset = 136, .width = 30};
  static constexpr TextField raceLine167{.offset = 166, .width = 3};
  static constexpr TextField raceLine170{.offset = 169, .width = 8};
  static constexpr TextField raceLine178{.offset = 177, .width = 8};
  static constexpr TextField raceLine186{.offset = 185, .width = 4};
  static constexpr TextField raceLine190{.offset = 189, .width = 30};
  static constexpr TextField raceLine220{.offset = 219, .width = 3};
  static constexpr TextField raceLine223{.offset = 222, .width = 8};
  static constexpr TextField raceLine231{.offset = 230, .width = 2};
  static constexpr TextField raceLine233{.offset = 232, .width = 8};
  static constexpr TextField raceLine241{.offset = 240, .width = 4};
  static constexpr TextField raceLine245{.offset = 244, .width = 30};
  static constexpr TextField raceLine275{.offset = 274, .width = 3};
  static constexpr TextField raceLine278{.offset = 277, .width = 8};
  static constexpr TextField raceLine286{.offset = 285, .width = 2};
  // Eight 9-byte members follow one another from offset 287 to 358, so raceLine360 starts at 359
  // (287 + 8 × 9 = 359).
  static constexpr TextField raceLine288{.offset = 287, .width = 9};
  static constexpr TextField raceLine297{.offset = 296, .width = 9};
  static constexpr TextField raceLine306{.offset = 305, .width = 9};
  static constexpr TextField raceLine315{.offset = 314, .width = 9};
  static constexpr TextField raceLine324{.offset = 323, .width = 9};
  static constexpr TextField raceLine333{.offset = 332, .width = 9};
  static constexpr TextField raceLine342{.offset = 341, .width = 9};
  static constexpr TextField raceLine351{.offset = 350, .width = 9};
  static constexpr TextField raceLine360{.offset = 359, .width = 1};
  static constexpr TextField raceLine361{.offset = 360, .width = 5};
  // runnerCount is two text bytes at offset 365. The runner arrays below always have room for 18
  // elements, whatever this field holds.
  static constexpr TextField runnerCount{.offset = 365, .width = 2};
  static constexpr TextField raceLine368{.offset = 367, .width = 2};
  static constexpr TextField raceLine370{.offset = 369, .width = 4};
  static constexpr TextField raceLine374{.offset = 373, .width = 4};
  static constexpr TextField raceLine378{.offset = 377, .width = 1};
  static constexpr TextField weatherCode{.offset = 378, .width = 1};
  static constexpr TextField goingCode{.offset = 379, .width = 1};
  static constexpr TextField raceLine381{.offset = 380, .width = 1};
  // Three win entries of 8 bytes each (a 2-byte horse number and a 6-byte payout) fill offsets
  // 381-404, and the place entries start at 405.
  static constexpr TextField winPayHorseNo1{.offset = 381, .width = 2};
  static constexpr TextField winPayout1{.offset = 383, .width = 6};
  static constexpr TextField winPayHorseNo2{.offset = 389, .width = 2};
  static constexpr TextField winPayout2{.offset = 391, .width = 6};
  static constexpr TextField winPayHorseNo3{.offset = 397, .width = 2};
  static constexpr TextField winPayout3{.offset = 399, .width = 6};
  // Five place entries of 8 bytes each fill offsets 405-444 (405 + 5 × 8 = 445).
  static constexpr TextField placeHorseNo1{.offset = 405, .width = 2};
  static constexpr TextField placePayout1{.offset = 407, .width = 6};
  static constexpr TextField placeHorseNo2{.offset = 413, .width = 2};
  static constexpr TextField placePayout2{.offset = 415, .width = 6};
  static constexpr TextField placeHorseNo3{.offset = 421, .width = 2};
  static constexpr TextField placePayout3{.offset = 423, .width = 6};
  static constexpr TextField placeHorseNo4{.offset = 429, .width = 2};
  static constexpr TextField placePayout4{.offset = 431, .width = 6};
  static constexpr TextField placeHorseNo5{.offset = 437, .width = 2};
  static constexpr TextField placePayout5{.offset = 439, .width = 6};
  // Three bracket-quinella entries of 10 bytes each (2 for the combination, 6 for the payout, 2
  // for the popularity) fill offsets 445-474.
  static constexpr TextField bracketQuinellaComb1{.offset = 445, .width = 2};
  static constexpr TextField bracketQuinellaPayout1{.offset = 447, .width = 6};
  static constexpr TextField bracketQuinellaPop1{.offset = 453, .width = 2};
  static constexpr TextField bracketQuinellaComb2{.offset = 455, .width = 2};
  static constexpr TextField bracketQuinellaPayout2{.offset = 457, .width = 6};
  static constexpr TextField bracketQuinellaPop2{.offset = 463, .width = 2};
  static constexpr TextField bracketQuinellaComb3{.offset = 465, .width = 2};
  static constexpr TextField bracketQuinellaPayout3{.offset = 467, .width = 6};
  static constexpr TextField bracketQuinellaPop3{.offset = 473, .width = 2};
  // The quinella entries are wider: 4 + 7 + 3 = 14 bytes each, three of them, so they fill
  // 475-516.
  static constexpr TextField quinellaComb1{.offset = 475, .width = 4};
  static constexpr TextField quinellaPayout1{.offset = 479, .width = 7};
  static constexpr TextField quinellaPop1{.offset = 486, .width = 3};
  static constexpr TextField quinellaComb2{.offset = 489, .width = 4};
  static constexpr TextField quinellaPayout2{.offset = 493, .width = 7};
  static constexpr TextField quinellaPop2{.offset = 500, .width = 3};
  static constexpr TextField quinellaComb3{.offset = 503, .width = 4};
  static constexpr TextField quinellaPayout3{.offset = 507, .width = 7};
  static constexpr TextField quinellaPop3{.offset = 514, .width = 3};
  // Seven wide entries of 14 bytes each fill offsets 517-614 (517 + 7 × 14 = 615), and raceLine616
  // starts there.
  static constexpr TextField wideComb1{.offset = 517, .width = 4};
  static constexpr TextField widePayout1{.offset = 521, .width = 7};
  static constexpr TextField widePop1{.offset = 528, .width = 3};
  static constexpr TextField wideComb2{.offset = 531, .width = 4};
  static constexpr TextField widePayout2{.offset = 535, .width = 7};
  static constexpr TextField widePop2{.offset = 542, .width = 3};
  static constexpr TextField wideComb3{.offset = 545, .width = 4};
  static constexpr TextField widePayout3{.offset = 549, .width = 7};
  static constexpr TextField widePop3{.offset = 556, .width = 3};
  static constexpr TextField wideComb4{.offset = 559, .width = 4};
  static constexpr TextField widePayout4{.offset = 563, .width = 7};
  static constexpr TextField widePop4{.offset = 570, .width = 3};
  static constexpr TextField wideComb5{.offset = 573, .width = 4};
  static constexpr TextField widePayout5{.offset = 577, .width = 7};
  static constexpr TextField widePop5{.offset = 584, .width = 3};
  static constexpr TextField wideComb6{.offset = 587, .width = 4};
  static constexpr TextField widePayout6{.offset = 591, .width = 7};
  static constexpr TextField widePop6{.offset = 598, .width = 3};
  static constexpr TextField wideComb7{.offset = 601, .width = 4};
  static constexpr TextField widePayout7{.offset = 605, .width = 7};
  static constexpr TextField widePop7{.offset = 612, .width = 3};
  // These 140 bytes (616-755) and the 20 after them are kept only as raw text.
  static constexpr TextField raceLine616{.offset = 615, .width = 140};
  static constexpr TextField raceLine756{.offset = 755, .width = 20};
  // Eighteen lap times of 3 text bytes each fill offsets 775-828 (775 + 18 × 3 = 829).
  static constexpr TextField lapTime1{.offset = 775, .width = 3};
  static constexpr TextField lapTime2{.offset = 778, .width = 3};
  static constexpr TextField lapTime3{.offset = 781, .width = 3};
  static constexpr TextField lapTime4{.offset = 784, .width = 3};
  static constexpr TextField lapTime5{.offset = 787, .width = 3};
  static constexpr TextField lapTime6{.offset = 790, .width = 3};
  static constexpr TextField lapTime7{.offset = 793, .width = 3};
  static constexpr TextField lapTime8{.offset = 796, .width = 3};
  static constexpr TextField lapTime9{.offset = 799, .width = 3};
  static constexpr TextField lapTime10{.offset = 802, .width = 3};
  static constexpr TextField lapTime11{.offset = 805, .width = 3};
  static constexpr TextField lapTime12{.offset = 808, .width = 3};
  static constexpr TextField lapTime13{.offset = 811, .width = 3};
  static constexpr TextField lapTime14{.offset = 814, .width = 3};
  static constexpr TextField lapTime15{.offset = 817, .width = 3};
  static constexpr TextField lapTime16{.offset = 820, .width = 3};
  static constexpr TextField lapTime17{.offset = 823, .width = 3};
  static constexpr TextField lapTime18{.offset = 826, .width = 3};
  // Nine passing groups follow, each made of a 1-byte lap code, a 2-byte point code and a 110-byte
  // order, 113 bytes in all. Group k starts at 829 + (k−1) × 113, so group 9 starts at 1733 and
  // the groups end at 1846.
  static constexpr TextField passingLapCode1{.offset = 829, .width = 1};
  static constexpr TextField passingPointCode1{.offset = 830, .width = 2};
  static constexpr TextField passingOrder1{.offset = 832, .width = 110};
  static constexpr TextField passingLapCode2{.offset = 942, .width = 1};
  static constexpr TextField passingPointCode2{.offset = 943, .width = 2};
  static constexpr TextField passingOrder2{.offset = 945, .width = 110};
  static constexpr TextField passingLapCode3{.offset = 1055, .width = 1};
  static constexpr TextField passingPointCode3{.offset = 1056, .width = 2};
  static constexpr TextField passingOrder3{.offset = 1058, .width = 110};
  static constexpr TextField passingLapCode4{.offset = 1168, .width = 1};
  static constexpr TextField passingPointCode4{.offset = 1169, .width = 2};
  static constexpr TextField passingOrder4{.offset = 1171, .width = 110};
  static constexpr TextField passingLapCode5{.offset = 1281, .width = 1};
  static constexpr TextField passingPointCode5{.offset = 1282, .width = 2};
  static constexpr TextField passingOrder5{.offset = 1284, .width = 110};
  static constexpr TextField passingLapCode6{.offset = 1394, .width = 1};
  static constexpr TextField passingPointCode6{.offset = 1395, .width = 2};
  static constexpr TextField passingOrder6{.offset = 1397, .width = 110};
  static constexpr TextField passingLapCode7{.offset = 1507, .width = 1};
  static constexpr TextField passingPointCode7{.offset = 1508, .width = 2};
  static constexpr TextField passingOrder7{.offset = 1510, .width = 110};
  static constexpr TextField passingLapCode8{.offset = 1620, .width = 1};
  static constexpr TextField passingPointCode8{.offset = 1621, .width = 2};
  static constexpr TextField passingOrder8{.offset = 1623, .width = 110};
  static constexpr TextField passingLapCode9{.offset = 1733, .width = 1};
  static constexpr TextField passingPointCode9{.offset = 1734, .width = 2};
  static constexpr TextField passingOrder9{.offset = 1736, .width = 110};
  // Six comment lines of 80 bytes each fill offsets 1846-2325.
  static constexpr TextField commentLine1{.offset = 1846, .width = 80};
  static constexpr TextField commentLine2{.offset = 1926, .width = 80};
  static constexpr TextField commentLine3{.offset = 2006, .width = 80};
  static constexpr TextField commentLine4{.offset = 2086, .width = 80};
  static constexpr TextField commentLine5{.offset = 2166, .width = 80};
  static constexpr TextField commentLine6{.offset = 2246, .width = 80};
  static constexpr TextField raceLine2327{.offset = 2326, .width = 8};
  // This member ends at 2334 + 140 = 2474, which equals raceBytes. The race line therefore ends
  // exactly where the runner arrays begin.
  static constexpr TextField raceLine2335{.offset = 2334, .width = 140};

  // Runner line bytes 1-472 of runners 1..18, in order.
  static constexpr int runnerBytes = 472;
  // Each d1 = {1, 18} member holds 18 elements in a row, one for each runner from 1 to 18, and
  // takes 18 × width bytes. This one takes 18 × 2 = 36 bytes from 2474, so runnerYear starts at
  // 2510.
  static constexpr TextField runnerVenueCode{.offset = 2474, .width = 2, .d1 = {1, 18}};
  // The year is 4 bytes wide, so 18 runners take 72 bytes: 2510 + 72 = 2582, which is
  // runnerMeetingNo's offset.
  static constexpr TextField runnerYear{.offset = 2510, .width = 4, .d1 = {1, 18}};
  static constexpr TextField runnerMeetingNo{.offset = 2582, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerMeetingDay{.offset = 2618, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerRaceNo{.offset = 2654, .width = 2, .d1 = {1, 18}};
  // An 8-byte date for each runner takes 144 bytes (2690-2833). The jump to runnerLine21 at 2834
  // matches this: the number in these names is the member's byte on the runner line, so the bytes
  // of one runner's line are spread over the arrays.
  static constexpr TextField runnerRaceDate{.offset = 2690, .width = 8, .d1 = {1, 18}};
  static constexpr TextField runnerLine21{.offset = 2834, .width = 2, .d1 = {1, 18}};
  static constexpr TextField bracketNo{.offset = 2870, .width = 1, .d1 = {1, 18}};
  // bracketNo before this member is 1 byte wide, so its 18 elements take only 18 bytes
  // (2870-2887).
  static constexpr TextField horseNo{.offset = 2888, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine26{.offset = 2924, .width = 2, .d1 = {1, 18}};
  // horseId is 7 bytes wide, so it takes 126 bytes (2960 + 126 = 3086), and horseName follows it.
  static constexpr TextField horseId{.offset = 2960, .width = 7, .d1 = {1, 18}};
  // A 30-byte name for each of 18 runners takes 540 bytes, from 3086 up to 3626.
  static constexpr TextField horseName{.offset = 3086, .width = 30, .d1 = {1, 18}};
  static constexpr TextField runnerLine65{.offset = 3626, .width = 2, .d1 = {1, 18}};
  static constexpr TextField sexCode{.offset = 3662, .width = 1, .d1 = {1, 18}};
  static constexpr TextField age{.offset = 3680, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine70{.offset = 3716, .width = 40, .d1 = {1, 18}};
  static constexpr TextField runnerLine110{.offset = 4436, .width = 20, .d1 = {1, 18}};
  static constexpr TextField runnerLine130{.offset = 4796, .width = 20, .d1 = {1, 18}};
  static constexpr TextField runnerLine150{.offset = 5156, .width = 1, .d1 = {1, 18}};
  static constexpr TextField weightCarried{.offset = 5174, .width = 3, .d1 = {1, 18}};
  static constexpr TextField bodyWeight{.offset = 5228, .width = 3, .d1 = {1, 18}};
  static constexpr TextField bodyWeightChange{.offset = 5282, .width = 3, .d1 = {1, 18}};
  static constexpr TextField runnerLine160{.offset = 5336, .width = 3, .d1 = {1, 18}};
  static constexpr TextField jockeyCode{.offset = 5390, .width = 5, .d1 = {1, 18}};
  // jockeyName is 32 bytes wide, so it takes 576 bytes (5480-6055). trainerName below has the same
  // width and takes the same span from 6470.
  static constexpr TextField jockeyName{.offset = 5480, .width = 32, .d1 = {1, 18}};
  static constexpr TextField runnerLine200{.offset = 6056, .width = 8, .d1 = {1, 18}};
  static constexpr TextField runnerLine208{.offset = 6200, .width = 1, .d1 = {1, 18}};
  static constexpr TextField runnerLine209{.offset = 6218, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine211{.offset = 6254, .width = 5, .d1 = {1, 18}};
  static constexpr TextField apprenticeCode{.offset = 6344, .width = 1, .d1 = {1, 18}};
  static constexpr TextField runnerLine217{.offset = 6362, .width = 1, .d1 = {1, 18}};
  static constexpr TextField trainerCode{.offset = 6380, .width = 5, .d1 = {1, 18}};
  static constexpr TextField trainerName{.offset = 6470, .width = 32, .d1 = {1, 18}};
  static constexpr TextField runnerLine255{.offset = 7046, .width = 8, .d1 = {1, 18}};
  static constexpr TextField runnerLine263{.offset = 7190, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine265{.offset = 7226, .width = 1, .d1 = {1, 18}};
  static constexpr TextField runnerLine266{.offset = 7244, .width = 1, .d1 = {1, 18}};
  static constexpr TextField serviceMark{.offset = 7262, .width = 1, .d1 = {1, 18}};
  static constexpr TextField popularity{.offset = 7280, .width = 2, .d1 = {1, 18}};
  static constexpr TextField winOdds{.offset = 7316, .width = 5, .d1 = {1, 18}};
  // finishPosition, abnormalCode and statsPlacing are each 2 text bytes wide, and each takes 36
  // bytes of the record.
  static constexpr TextField finishPosition{.offset = 7406, .width = 2, .d1 = {1, 18}};
  static constexpr TextField abnormalCode{.offset = 7442, .width = 2, .d1 = {1, 18}};
  static constexpr TextField statsPlacing{.offset = 7478, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine281{.offset = 7514, .width = 1, .d1 = {1, 18}};
  static constexpr TextField runnerLine282{.offset = 7532, .width = 1, .d1 = {1, 18}};
  // runTime is 4 bytes wide, so it takes 72 bytes (7550-7621) before marginLengths.
  static constexpr TextField runTime{.offset = 7550, .width = 4, .d1 = {1, 18}};
  static constexpr TextField marginLengths{.offset = 7622, .width = 2, .d1 = {1, 18}};
  static constexpr TextField marginCode{.offset = 7658, .width = 1, .d1 = {1, 18}};
  static constexpr TextField runnerLine290{.offset = 7676, .width = 3, .d1 = {1, 18}};
  static constexpr TextField first3F{.offset = 7730, .width = 3, .d1 = {1, 18}};
  static constexpr TextField last3F{.offset = 7784, .width = 3, .d1 = {1, 18}};
  static constexpr TextField runnerLine299{.offset = 7838, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine301{.offset = 7874, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine303{.offset = 7910, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine305{.offset = 7946, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine307{.offset = 7982, .width = 1, .d1 = {1, 18}};
  static constexpr TextField runnerLine308{.offset = 8000, .width = 1, .d1 = {1, 18}};
  static constexpr TextField runnerLine309{.offset = 8018, .width = 8, .d1 = {1, 18}};
  static constexpr TextField runnerLine317{.offset = 8162, .width = 8, .d1 = {1, 18}};
  static constexpr TextField runnerLine325{.offset = 8306, .width = 6, .d1 = {1, 18}};
  static constexpr TextField runnerLine331{.offset = 8414, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine333{.offset = 8450, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine335{.offset = 8486, .width = 6, .d1 = {1, 18}};
  static constexpr TextField runnerLine341{.offset = 8594, .width = 6, .d1 = {1, 18}};
  static constexpr TextField runnerLine347{.offset = 8702, .width = 6, .d1 = {1, 18}};
  static constexpr TextField runnerLine353{.offset = 8810, .width = 6, .d1 = {1, 18}};
  static constexpr TextField runnerLine359{.offset = 8918, .width = 6, .d1 = {1, 18}};
  static constexpr TextField runnerLine365{.offset = 9026, .width = 6, .d1 = {1, 18}};
  static constexpr TextField runnerLine371{.offset = 9134, .width = 6, .d1 = {1, 18}};
  static constexpr TextField runnerLine377{.offset = 9242, .width = 1, .d1 = {1, 18}};
  // Six-byte members such as this one each take 108 bytes. runnerLine378 ends at 9260 + 108 =
  // 9368, where runnerLine384 starts.
  static constexpr TextField runnerLine378{.offset = 9260, .width = 6, .d1 = {1, 18}};
  static constexpr TextField runnerLine384{.offset = 9368, .width = 1, .d1 = {1, 18}};
  static constexpr TextField runnerLine385{.offset = 9386, .width = 40, .d1 = {1, 18}};
  static constexpr TextField runnerLine425{.offset = 10106, .width = 8, .d1 = {1, 18}};
  // The last runner array ends at 10250 + 18 × 40 = 10970. That is 2474 + 472 × 18, the offset
  // where the computed members begin, so the runner part is exactly 8496 bytes.
  static constexpr TextField runnerLine433{.offset = 10250, .width = 40, .d1 = {1, 18}};

  // Computed by the index pass.
  static constexpr I16Field spIndex{.offset = 10970, .d1 = {1, 18}};
  // The computed members are I16Fields and carry no width. Each element is 2 bytes, as the offsets
  // show: spIndex's 18 elements take 36 bytes (10970 → 11006), and each later per-runner index
  // likewise starts 36 bytes after the one before.
  static constexpr I16Field threeFIndex{.offset = 11006, .d1 = {1, 18}};
  static constexpr I16Field paceIndex{.offset = 11042, .d1 = {1, 18}};
  static constexpr I16Field paceLevelIndex{.offset = 11078, .d1 = {1, 18}};
  static constexpr I16Field paceDayIndex{.offset = 11114, .d1 = {1, 18}};
  // Members without d1 hold a single 2-byte value for the whole race. Eight of them fill offsets
  // 11150-11165, with the last at 11162.
  static constexpr I16Field turfDayValue2{.offset = 11150};
  static constexpr I16Field dirtDayValue2{.offset = 11152};
  static constexpr I16Field turfCourseIndex{.offset = 11154};
  static constexpr I16Field dirtCourseIndex{.offset = 11156};
  static constexpr I16Field raceValue{.offset = 11158};
  static constexpr I16Field raceIndex{.offset = 11160};
  static constexpr I16Field raceLevel{.offset = 11162};
  // The two per-runner predicted values take 36 bytes each. predictedValue2 ends at 11200 + 36 =
  // 11236, which is size, so nothing of the record lies beyond the computed part.
  static constexpr I16Field predictedValue1{.offset = 11164, .d1 = {1, 18}};
  static constexpr I16Field predictedValue2{.offset = 11200, .d1 = {1, 18}};
};
using ResultsRecord = Record<ResultsLayout>;

// The runner arrays in declaration order; together they cover runner line
// bytes 1-472 without a gap.
inline constexpr std::array<TextField, 75> kResultsRunnerMembers{
    ResultsLayout::runnerVenueCode,
    ResultsLayout::runnerYear,
    ResultsLayout::runnerMeetingNo,
    ResultsLayout::runnerMeetingDay,
    ResultsLayout::runnerRaceNo,
    ResultsLayout::runnerRaceDate,
    ResultsLayout::runnerLine21,
    ResultsLayout::bracketNo,
    ResultsLayout::horseNo,
    ResultsLayout::runnerLine26,
    ResultsLayout::horseId,
    ResultsLayout::horseName,
    ResultsLayout::runnerLine65,
    ResultsLayout::sexCode,
    ResultsLayout::age,
    ResultsLayout::runnerLine70,
    ResultsLayout::runnerLine110,
    ResultsLayout::runnerLine130,
    ResultsLayout::runnerLine150,
    ResultsLayout::weightCarried,
    ResultsLayout::bodyWeight,
    ResultsLayout::bodyWeightChange,
    ResultsLayout::runnerLine160,
    ResultsLayout::jockeyCode,
    ResultsLayout::jockeyName,
    ResultsLayout::runnerLine200,
    ResultsLayout::runnerLine208,
    ResultsLayout::runnerLine209,
    ResultsLayout::runnerLine211,
    ResultsLayout::apprenticeCode,
    ResultsLayout::runnerLine217,
    ResultsLayout::trainerCode,
    ResultsLayout::trainerName,
    ResultsLayout::runnerLine255,
    ResultsLayout::runnerLine263,
    ResultsLayout::runnerLine265,
    ResultsLayout::runnerLine266,
    ResultsLayout::serviceMark,
    ResultsLayout::popularity,
    ResultsLayout::winOdds,
    ResultsLayout::finishPosition,
    ResultsLayout::abnormalCode,
    ResultsLayout::statsPlacing,
    ResultsLayout::runnerLine281,
    ResultsLayout::runnerLine282,
    ResultsLayout::runTime,
    ResultsLayout::marginLengths,
    ResultsLayout::marginCode,
    ResultsLayout::runnerLine290,
    ResultsLayout::first3F,
    ResultsLayout::last3F,
    ResultsLayout::runnerLine299,
    ResultsLayout::runnerLine301,
    ResultsLayout::runnerLine303,
    ResultsLayout::runnerLine305,
    ResultsLayout::runnerLine307,
    ResultsLayout::runnerLine308,
    ResultsLayout::runnerLine309,
    ResultsLayout::runnerLine317,
    ResultsLayout::runnerLine325,
    ResultsLayout::runnerLine331,
    ResultsLayout::runnerLine333,
    ResultsLayout::runnerLine335,
    ResultsLayout::runnerLine341,
    ResultsLayout::runnerLine347,
    ResultsLayout::runnerLine353,
    ResultsLayout::runnerLine359,
    ResultsLayout::runnerLine365,
    ResultsLayout::runnerLine371,
    ResultsLayout::runnerLine377,
    ResultsLayout::runnerLine378,
    ResultsLayout::runnerLine384,
    ResultsLayout::runnerLine385,
    ResultsLayout::runnerLine425,
    ResultsLayout::runnerLine433,
};

// Offset and length of the computed members (252-265).
inline constexpr int kResultsComputedOffset = ResultsLayout::spIndex.offset;
// This is 11236 − 10970 = 266 bytes: five per-runner indexes (180), eight single values (16) and
// two per-runner predictions (72), less the 2 bytes counted twice, since the eight single values
// end at 11164. Those bytes run from kResultsComputedOffset to the end of the record.
inline constexpr int kResultsComputedBytes = ResultsLayout::size - kResultsComputedOffset;

}  // namespace gallopex
