// OwnerProof: the proof a friend link's owner gives on the public pages (the
// edit's save and the removal): the link's current password. The proof is
// closed to an address after five failed proofs in 15 minutes, for the 15
// minutes after the fifth, as the console's login is, and the test comes
// before the proof; the failures are counted in QW_Attempt (AttemptLimit)
// under the kind "LinkOwner". A link that does not exist is checked against
// an empty password, so a guess costs the same whatever the key.
#pragma once

namespace qw {
class Page;
}

namespace qw::common {

class OwnerProof {
 public:
  static constexpr const char* kKind = "LinkOwner";
  static constexpr int kMaxFailures = 5;
  static constexpr int kMinutes = 15;

  // Proves ownership of link `linkId` by the form's `OriPassWord`; on a
  // missing password, a closed address or a wrong password it answers the
  // refusal (back to the form) and ends the response.
  static void require(Page& page, long long linkId);
};

}  // namespace qw::common
