// Helper of SaveKillTest: loads the save record from a data folder and writes it back in a loop, one
// more coin each time, printing the coin count of every record once it is on disk.
#include <cstdio>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Settings.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_writer DATA_DIR SETTINGS_FILE\n");
        return 2;
    }
    std::string error;
    std::vector<engine::SettingsProblem> problems;
    if (!engine::DataPath::Init(argv[1], error) || !engine::Settings::LoadBase(argv[2], problems)) {
        std::fprintf(stderr, "save_writer: cannot start\n");
        return 2;
    }
    contrail::DataManager& data = contrail::DataManager::Instance();
    contrail::SaveData record = data.CurrentData();
    while (true) {
        record.coin += 1;
        record.score = record.coin;
        if (!data.WriteDataJson(record) || !data.Flush()) return 1;
        std::printf("%d\n", record.coin);
        std::fflush(stdout);
    }
}
