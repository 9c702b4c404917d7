// The race's outcome as the in-race controller (UINController) shows and pays it: the success
// pop-up over a stopped game (every fourth success the rate-us prompt before it), a chase won at
// its gate paid with no pop-up, the failure screen; and what a won race pays and stores, once:
// the stars when better, the score as cash and a hundredth of it as gold, the progress on to the
// next level. The figures and panels are the controller's fields.
#pragma once

class UINController;
struct episodeData;

class RacePayout {
  public:
    static void SuccessFlow(UINController& ui);
    static void ChaseSuccess(UINController& ui);
    static void FailureFlow(UINController& ui);
    // The race manager decided the race at a chase gate.
    static bool ChaseWon();

    // ---- the rate-us prompt's answers, both leading on to the success pop-up
    static void RateUs(UINController& ui);
    static void Later(UINController& ui);

  private:
    static void RecordWin(UINController& ui);
    static void MoveToNextLevel(UINController& ui);
    static void ShowSuccessPanel(UINController& ui, const char* how);
    static const episodeData* Region(const UINController& ui, int r);
};
