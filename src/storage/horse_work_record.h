#pragma once
// The horse-work record: one per racehorse in database\umaw_data\kyousouba_w.dbf,
// reached through the index file of its HorseId prefix ("<prefix>umaw.idx").
// It keeps the horse's last 20 runs (slot 1 newest; an empty slot holds a
// key of 12 zero bytes and 0 in each series) and how the horse placed by the
// popularity it ran at and by the rank it was predicted.

#include "storage/record.h"

namespace gallopex {

struct HorseWorkLayout {
  static constexpr int size = 481;
  static constexpr Dim kSlots{1, 20};

  static constexpr TextField horseId{.offset = 0, .width = 7};
  static constexpr I16Field spareInt7{.offset = 7};  // reserved, never read
  static constexpr TextField recentRaceKeys{.offset = 9, .width = 12, .d1 = kSlots};
  static constexpr I16Field recentSpeedIndex{.offset = 249, .d1 = kSlots};
  static constexpr I16Field recentPredictedValue{.offset = 289, .d1 = kSlots};
  static constexpr I16Field recentPredictedRank{.offset = 329, .d1 = kSlots};

  // Counters by bucket b (1..7) and place q (1..4: first, second, third,
  // other), q running fastest. Buckets: 1, 2, 3, 4-5, 6-7, 8-10, any other.
  static constexpr Dim kPlaces{1, 4};
  static constexpr Dim kBuckets{1, 7};
  // By the run's win popularity.
  static constexpr I16Field popCounters{.offset = 369, .d1 = kPlaces, .d2 = kBuckets};
  // By the run's predicted rank.
  static constexpr I16Field rankCounters{.offset = 425, .d1 = kPlaces, .d2 = kBuckets};

  // The same counters by name.
  static constexpr I16Field popBucket1First{.offset = 369};
  static constexpr I16Field popBucket1Second{.offset = 371};
  static constexpr I16Field popBucket1Third{.offset = 373};
  static constexpr I16Field popBucket1Other{.offset = 375};
  static constexpr I16Field popBucket2First{.offset = 377};
  static constexpr I16Field popBucket2Second{.offset = 379};
  static constexpr I16Field popBucket2Third{.offset = 381};
  static constexpr I16Field popBucket2Other{.offset = 383};
  static constexpr I16Field popBucket3First{.offset = 385};
  static constexpr I16Field popBucket3Second{.offset = 387};
  static constexpr I16Field popBucket3Third{.offset = 389};
  static constexpr I16Field popBucket3Other{.offset = 391};
  static constexpr I16Field popBucket4To5First{.offset = 393};
  static constexpr I16Field popBucket4To5Second{.offset = 395};
  static constexpr I16Field popBucket4To5Third{.offset = 397};
  static constexpr I16Field popBucket4To5Other{.offset = 399};
  static constexpr I16Field popBucket6To7First{.offset = 401};
  static constexpr I16Field popBucket6To7Second{.offset = 403};
  static constexpr I16Field popBucket6To7Third{.offset = 405};
  static constexpr I16Field popBucket6To7Other{.offset = 407};
  static constexpr I16Field popBucket8To10First{.offset = 409};
  static constexpr I16Field popBucket8To10Second{.offset = 411};
  static constexpr I16Field popBucket8To10Third{.offset = 413};
  static constexpr I16Field popBucket8To10Other{.offset = 415};
  static constexpr I16Field popBucketOtherFirst{.offset = 417};
  static constexpr I16Field popBucketOtherSecond{.offset = 419};
  static constexpr I16Field popBucketOtherThird{.offset = 421};
  static constexpr I16Field popBucketOtherOther{.offset = 423};
  static constexpr I16Field rankBucket1First{.offset = 425};
  static constexpr I16Field rankBucket1Second{.offset = 427};
  static constexpr I16Field rankBucket1Third{.offset = 429};
  static constexpr I16Field rankBucket1Other{.offset = 431};
  static constexpr I16Field rankBucket2First{.offset = 433};
  static constexpr I16Field rankBucket2Second{.offset = 435};
  static constexpr I16Field rankBucket2Third{.offset = 437};
  static constexpr I16Field rankBucket2Other{.offset = 439};
  static constexpr I16Field rankBucket3First{.offset = 441};
  static constexpr I16Field rankBucket3Second{.offset = 443};
  static constexpr I16Field rankBucket3Third{.offset = 445};
  static constexpr I16Field rankBucket3Other{.offset = 447};
  static constexpr I16Field rankBucket4To5First{.offset = 449};
  static constexpr I16Field rankBucket4To5Second{.offset = 451};
  static constexpr I16Field rankBucket4To5Third{.offset = 453};
  static constexpr I16Field rankBucket4To5Other{.offset = 455};
  static constexpr I16Field rankBucket6To7First{.offset = 457};
  static constexpr I16Field rankBucket6To7Second{.offset = 459};
  static constexpr I16Field rankBucket6To7Third{.offset = 461};
  static constexpr I16Field rankBucket6To7Other{.offset = 463};
  static constexpr I16Field rankBucket8To10First{.offset = 465};
  static constexpr I16Field rankBucket8To10Second{.offset = 467};
  static constexpr I16Field rankBucket8To10Third{.offset = 469};
  static constexpr I16Field rankBucket8To10Other{.offset = 471};
  static constexpr I16Field rankBucketOtherFirst{.offset = 473};
  static constexpr I16Field rankBucketOtherSecond{.offset = 475};
  static constexpr I16Field rankBucketOtherThird{.offset = 477};
  static constexpr I16Field rankBucketOtherOther{.offset = 479};
};
using HorseWorkRecord = Record<HorseWorkLayout>;

}  // namespace gallopex
