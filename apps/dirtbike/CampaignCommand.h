// `dirtbike campaign`: the bot plays every level of every region in order on one fresh profile,
// headless, as a player would: each level reached through the garage, where the next bike is
// bought once the cash allows it, each result screen answered (the win's "Next", a loss's
// "Restart", a lost level tried again up to --tries times). It prints a line a level and then
// the campaign's wins, stars, cash and gold, the bikes bought, the longest frame and the
// resident memory at the start and the end. Not part of the test suite: it takes minutes.
#pragma once

namespace dirtbike {

// argv[0] is "campaign". Returns the exit status: 0 when every level was won.
int RunCampaign(int argc, char** argv);

}  // namespace dirtbike
