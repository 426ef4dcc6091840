#pragma once
#include <cstdint>
#include <string>

#include "engine/core/System.h"
#include "engine/routines/AsyncResult.h"

namespace engine {

enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound = 1, InvalidRequest = 2, InternalError = 3 };

// What a review request hands to the launch.
struct ReviewInfo {
  int64_t id = 0;
};
struct ReviewRequestResult {
  ReviewErrorCode error = ReviewErrorCode::NoError;
  ReviewInfo info;
};

// The store's in-app review. Here a stand-in: a request answers at once (an awaiting routine goes
// on in its next phase); a launch shows the store's rating dialog as one log line ("in-app
// review: ...") and counts it. Whether a dialog really shows is the store's choice, so the game
// learns nothing from it.
class InAppReview : public System {
 public:
  explicit InAppReview(World& world) : System(world) {}

  AsyncResult<ReviewRequestResult> RequestReviewFlow();
  AsyncResult<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info);

  int Launches() const { return launches_; }
  // Tests make the next requests fail with this code.
  ReviewErrorCode failRequestsWith = ReviewErrorCode::NoError;

  static const char* ErrorName(ReviewErrorCode code);

 private:
  int64_t nextId_ = 1;
  int launches_ = 0;
};

}  // namespace engine
