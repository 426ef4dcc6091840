/*
 * Both steps resolve their result before returning it, so the answer is already there when the
 * caller gets it. A request hands out an id, and a launch is accepted only with an id handed out
 * before.
 */
#include "engine/platform/InAppReview.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

const char* InAppReview::ErrorName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
      return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest:
      return "InvalidRequest";
    case ReviewErrorCode::InternalError:
      return "InternalError";
  }
  return "InternalError";
}

AsyncResult<ReviewRequestResult> InAppReview::RequestReviewFlow() {
  auto [result, resolver] = AsyncResult<ReviewRequestResult>::Make();
  ReviewRequestResult answer;
  answer.error = failRequestsWith;
  // A failed request uses up no id.
  if (answer.error == ReviewErrorCode::NoError) answer.info.id = nextId_++;
  resolver.Resolve(answer);
  return std::move(result);
}

AsyncResult<ReviewErrorCode> InAppReview::LaunchReviewFlow(ReviewInfo info) {
  auto [result, resolver] = AsyncResult<ReviewErrorCode>::Make();
  // With nextId_ at 4, ids 1 to 3 pass while 0 and 4 are refused. A launch does not consume its
  // id, so the same info can launch again.
  if (info.id <= 0 || info.id >= nextId_) {
    resolver.Resolve(ReviewErrorCode::InvalidRequest);
    return std::move(result);
  }
  ++launches_;
  GetWorld().GetLog().Info("in-app review: the store's rating dialog for " + GetWorld().Config().productName +
                           " is shown");
  resolver.Resolve(ReviewErrorCode::NoError);
  return std::move(result);
}

}  // namespace engine
