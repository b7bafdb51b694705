#pragma once
// Keeper of the save record for the whole run. Every change to progress takes CurrentData, changes
// the copy and hands it back to WriteDataJson (or changes it in place through Update), which makes it
// the current record at once and hands it to a background writer: the frame never waits on the disk.
// The writer rewrites the file with the latest record it has; Flush waits for it, and releasing the
// DataManager (at the end of a run) writes what is still pending. Start-up (loading, recovery) writes
// at once on the calling thread, and so does WriteDataJsonNow (what the player paid money for).
//
// The file is replaced atomically, and the record it held before is kept as "SaveData.json.bak"
// (refreshed only from a file that reads as a complete record). On loading, the file and its backup
// compete: the one with more of the record's keys present once with a sound value wins, the file on
// a tie. A file that is not a record, or holds a bad value or a repeated key, is moved aside as
// "<name>.broken-<time>"; a record with bad values still competes with each value made sound (see
// SaveReading), so one bad value never costs the rest. Every value made sound, every restore from the
// backup and every start from a new record is logged: the game always starts.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "data/SaveData.h"
#include "engine/storage/BackgroundWriter.h"

namespace contrail {

class DataManager : public Singleton<DataManager> {
public:
    // Sets the folder (the data path + "/Data") and loads the record with ReadJsonData.
    DataManager();
    // Writes what is still pending before the record is let go.
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // A copy of the current record; changing it changes nothing until it is written back.
    SaveData CurrentData() const { return currentData; }
    // The current record itself, for screens that show it every frame without copying it.
    const SaveData& CurrentRecord() const { return currentData; }

    // Makes the record current and has it written to the file in the background. False (an error
    // line, the current record unchanged, nothing written) when it holds a negative balance or
    // counter. A write that fails on disk logs an error line and leaves the file as it was; the
    // record stays current and goes out with the next write (Flush reports the failure).
    bool WriteDataJson(const SaveData& saveData);
    // Imports a whole record as JSON text: written to the file unchanged (at once, after whatever is
    // pending), then parsed into the current record. Text that is not a save record is refused with an
    // error line and writes nothing; so is a failed write, which keeps the current record.
    bool WriteDataJson(const std::string& saveData);
    // Writes the record at once on the calling thread, after whatever is pending, and returns once it
    // is on disk (written and synced), so that a kill at any moment after finds it there: for what
    // the player paid money for. The frame waits on the disk meanwhile, so it is for rare moments
    // only. False (an error line; the current record and the file as they were) when the record
    // would not load again or cannot be written.
    bool WriteDataJsonNow(const SaveData& saveData);
    // The read-modify-write of the record without copying it each time: `change` edits a kept copy
    // of the current record, which is then written as WriteDataJson does. Allocates nothing once the
    // kept copies have grown to the record's size.
    template <typename Change>
    bool Update(Change&& change) {
        editing_ = currentData;
        change(editing_);
        return WriteDataJson(editing_);
    }
    // Waits until every record handed over so far is on disk; false when a write since the last
    // Flush failed.
    bool Flush();
    // Runs on the writer thread before each background write (tests hold a write back with it).
    void SetBeforeWrite(std::function<void()> hook);

    // Loads the file (creating it when missing, recovering from a damaged one) and stamps it with the
    // application's version; the returned record is what was loaded.
    SaveData ReadJsonData();
    // Creates the folder when it does not exist; false when it cannot be created.
    bool FileCheck();
    // The JSON text of the current record exactly as the file holds it.
    std::string CurrentDataToString() const { return currentData.ToText(); }

    std::filesystem::path FilePath() const { return dataPath / fileName; }
    std::filesystem::path BackupPath() const { return dataPath / (fileName + ".bak"); }
    // The version records are stamped with: the application object's nowVersion, else the settings'.
    static std::string NowVersion();

    const std::filesystem::path dataPath;
    const std::string fileName = "SaveData.json";

private:
    // GOOD: a complete, sound record; PARTIAL: a sound record lacking keys; DAMAGED: not a record, or
    // a record with values made sound or keys repeated (the file is to be kept aside).
    enum class FILE_STATE { GOOD, PARTIAL, MISSING, DAMAGED };

    // One file read as a save record.
    struct Candidate {
        FILE_STATE state = FILE_STATE::MISSING;
        bool readable = false;  // a record was read from it (perhaps with values made sound)
        SaveData record;
        std::string text, reason;  // the file's bytes; what is wrong with it or lacking
        SaveReading found;
        // The keys of the record present once with a sound value; -1 when there is no record.
        int Soundness() const { return readable ? found.soundKeys : -1; }
    };

    Candidate Read(const std::filesystem::path& file) const;
    // Reads one file as a record; `text` gets its bytes, `reason` what is wrong with it or lacking.
    FILE_STATE Load(const std::filesystem::path& file, SaveData& record, std::string& text, std::string& reason) const;
    // The record that loads, of the file and its backup, with the lines that say what happened; a
    // file that is damaged, or a file lacking keys that loses, is kept aside. `write` is set when the
    // file must be written again.
    SaveData Choose(Candidate& main, Candidate& backup, bool& write);
    // Makes the backup a copy of the good main file when it is missing, damaged or incomplete.
    void EnsureBackup(const std::string& mainText);
    // Keeps the good main file as the backup, then replaces the main file with `text`.
    bool WriteText(const std::string& text);
    void KeepAside(const std::filesystem::path& file, const std::string& reason);

    SaveData currentData;
    SaveData editing_;  // the copy Update hands to its change, kept so that it keeps its capacity
    // Background writes once loading is done; none while the constructor loads (writes at once).
    std::unique_ptr<engine::BackgroundWriter<SaveData>> writer_;
};

}  // namespace contrail
