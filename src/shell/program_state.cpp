#include "shell/program_state.h"

#include "data/team.h"
#include "data/roster.h"
#include "data/setup.h"
#include "data/io_error.h"
#include "dialogs/list_picker.h"
#include "dialogs/popups.h"
#include "print/print_range.h"
#include "print/printed_box_score.h"
#include "print/printer_channel.h"
#include "print/printer_definition.h"
#include "records/records_review.h"
#include "records/team_records.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "shell/shell_state.h"
#include "stats/box_score.h"
#include "stats/match_history.h"
#include "stats/report_file.h"
#include "stats/statistics_review.h"

namespace ct {

void connectLayers() { boxScore.printer = printBoxScore; }

void resetProgramState() {
    popups = PopupState{};

    legacyTeam = Team{};
    printerDefinition = PrinterDefinition{};
    printerChannel = PrinterChannel{};
    printRange = PrintRange{};
    picker = PickerState{};
    shell = ShellState{};



    screenState = ScreenState{};
    keys = KeyState{};
    statisticsReview = StatisticsReviewState{};
    matchHistory = MatchHistoryState{};
    reportFile = ReportFileState{};
    recordsReview = RecordsReviewState{};
    boxScore = BoxScoreState{};
    connectLayers();
}

}  // namespace ct
