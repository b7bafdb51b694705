/*
 * Loads the save record at start-up from the better of the file and its backup, then keeps the
 * current record in memory while a background writer brings it to disk. Read grades one file and
 * Choose decides between the two; WriteText keeps a good old file as the backup before replacing
 * it. The constructor loads before it creates the writer, so writes made during loading happen at
 * once. Later direct writes flush the writer first, which keeps older records from landing over
 * newer ones.
 */
#include "data/DataManager.h"

#include <vector>

#include "app/MainManager.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Settings.h"

namespace contrail {

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::Log;

namespace {
// "\"a\", \"b\"" for log lines.
std::string KeyList(const std::vector<std::string>& keys) {
    std::string list;
    for (const std::string& key : keys) list.append(list.empty() ? "\"" : ", \"").append(key).append("\"");
    return list;
}
}  // namespace

DataManager::DataManager() : dataPath(engine::DataPath::Get() / "Data") {
    currentData = ReadJsonData();
    // The callback runs WriteText on the writer's thread. WriteText uses only the constant path
    // members and never currentData, which the calling thread goes on changing.
    writer_ = std::make_unique<engine::BackgroundWriter<SaveData>>(
        [this](const SaveData& record) { return WriteText(record.ToText()); });
}

// The writer's callback uses this object's paths, so the writer must finish while they still
// exist.
DataManager::~DataManager() { writer_.reset(); }

bool DataManager::Flush() { return !writer_ || writer_->Flush(); }

void DataManager::SetBeforeWrite(std::function<void()> hook) {
    if (writer_) writer_->SetBeforeWrite(std::move(hook));
}

std::string DataManager::NowVersion() {
    if (MainManager* app = MainManager::Instance(); app && !app->nowVersion.empty()) return app->nowVersion;
    return engine::Settings::Text("version");
}

bool DataManager::FileCheck() {
    std::error_code ec;
    if (fs::is_directory(dataPath, ec)) return true;
    fs::create_directories(dataPath, ec);
    // Decided by the error code, not the return value: create_directories also returns false when
    // the folder turned up in the meantime, which is no failure.
    if (ec) {
        Log::Error("Cannot create the save folder " + engine::PrintablePath(dataPath) + ": " + ec.message());
        return false;
    }
    return true;
}

DataManager::Candidate DataManager::Read(const fs::path& file) const {
    Candidate c;
    switch (AtomicFile::Read(file, c.text, c.reason)) {
        case AtomicFile::READ_RESULT::MISSING: c.state = FILE_STATE::MISSING; return c;
        case AtomicFile::READ_RESULT::UNREADABLE: c.state = FILE_STATE::DAMAGED; return c;
        case AtomicFile::READ_RESULT::OK: break;
    }
    // Damaged is the starting grade and is lifted only by what follows. Text that is no record
    // stays damaged and unreadable; one with a bad value or repeated key stays damaged but
    // readable, so it can still compete; one that merely lacks keys becomes partial.
    c.state = FILE_STATE::DAMAGED;
    if (!SaveData::Read(c.text, c.record, c.reason, c.found)) return c;
    c.readable = true;
    if (!c.found.Clean()) {
        c.reason = c.found.Problems();
        return c;
    }
    if (c.found.absentKeys.empty()) {
        c.state = FILE_STATE::GOOD;
        return c;
    }
    c.state = FILE_STATE::PARTIAL;
    c.reason = "it lacks " + KeyList(c.found.absentKeys);
    return c;
}

DataManager::FILE_STATE DataManager::Load(const fs::path& file, SaveData& record, std::string& text, std::string& reason) const {
    Candidate c = Read(file);
    record = std::move(c.record);
    text = std::move(c.text);
    reason = std::move(c.reason);
    return c.state;
}

void DataManager::KeepAside(const fs::path& file, const std::string& reason) {
    std::string error;
    // An empty path means the move failed. That is only logged, and the caller goes on.
    fs::path aside = AtomicFile::KeepAside(file, "broken", error);
    if (aside.empty())
        Log::Error(file.filename().string() + " is damaged (" + reason + ") and could not be moved aside: " + error);
    else
        Log::Error(file.filename().string() + " is damaged (" + reason + "); kept it as " + aside.filename().string());
}

SaveData DataManager::ReadJsonData() {
    FileCheck();
    AtomicFile::RemoveStaleTemporaries(FilePath());
    AtomicFile::RemoveStaleTemporaries(BackupPath());

    Candidate main = Read(FilePath()), backup = Read(BackupPath());
    bool write = false;
    SaveData record = Choose(main, backup, write);
    // A new application version alone causes a write, even when the file was good.
    if (std::string now = NowVersion(); record.version != now) {
        record.version = now;
        write = true;
    }
    // A file written again is a complete record: the backup becomes its copy unless it is a good one.
    if (write && WriteDataJson(record) && main.state != FILE_STATE::GOOD) EnsureBackup(record.ToText());
    return record;
}

SaveData DataManager::Choose(Candidate& main, Candidate& backup, bool& write) {
    // A file that cannot stay as it is goes aside first; the record read from it still competes.
    if (main.state == FILE_STATE::DAMAGED) KeepAside(FilePath(), main.reason);
    if (backup.state == FILE_STATE::DAMAGED) KeepAside(BackupPath(), backup.reason);
    // The lines for the record that loads: each value made sound, and the keys that start at their
    // defaults because the file does not hold them.
    auto tell = [](const std::string& name, const SaveReading& found) {
        for (const SaveReading::Mend& mend : found.mended) Log::Error(name + ": " + mend.Text());
        if (!found.absentKeys.empty()) Log::Debug(name + " lacks " + KeyList(found.absentKeys) + "; they load at their defaults");
    };

    // An unreadable candidate scores -1, so any readable one beats it. With 30 sound keys against
    // 28 the file wins, with 28 against 28 it wins too, and with 28 against 30 the backup is
    // taken. Neither branch applies only when both are unreadable.
    if (main.readable && main.Soundness() >= backup.Soundness()) {
        tell(fileName, main.found);
        // A partial file that wins is not rewritten for its missing keys alone; they reach the
        // disk with the next write.
        write = main.state == FILE_STATE::DAMAGED;  // it was kept aside
        if (main.state == FILE_STATE::GOOD) EnsureBackup(main.text);
        return std::move(main.record);
    }
    if (backup.readable && backup.Soundness() > main.Soundness()) {
        std::string what = fileName;
        // Missing is asked first, because a missing file is unreadable as well and would get the
        // wrong message.
        if (main.state == FILE_STATE::MISSING) {
            what += " is missing";
        } else if (!main.readable) {
            what += " could not be read";
        } else {
            what += " has " + std::to_string(main.Soundness()) + " of the record's " + std::to_string(kSaveKeyCount) +
                    " values sound, its backup " + std::to_string(backup.Soundness());
            // Only damaged files were moved above, so a partial one is still in place. The coming
            // write would replace it, and WriteText backs up complete files only, so its content
            // would be lost.
            if (main.state == FILE_STATE::PARTIAL) KeepAside(FilePath(), main.reason + ", which the backup holds more of");
        }
        std::string backupName = BackupPath().filename().string();
        Log::Error(what + "; progress restored from the backup " + backupName);
        tell(backupName, backup.found);
        write = true;
        return std::move(backup.record);
    }
    // With both files simply missing, as on a first start, nothing is logged.
    if (main.state == FILE_STATE::DAMAGED || backup.state == FILE_STATE::DAMAGED)
        Log::Error("No readable save record was left; starting from a new one");
    write = true;
    return SaveData::Default();
}

void DataManager::EnsureBackup(const std::string& mainText) {
    SaveData backup;
    std::string text, reason;
    FILE_STATE state = Load(BackupPath(), backup, text, reason);
    // A complete backup stays even when its content differs from the main file.
    if (state == FILE_STATE::GOOD) return;
    if (state != FILE_STATE::MISSING) KeepAside(BackupPath(), reason);
    std::string error;
    if (!AtomicFile::Write(BackupPath(), mainText, error)) Log::Error("Cannot write the save backup: " + error);
}

bool DataManager::WriteText(const std::string& text) {
    if (!FileCheck()) return false;
    SaveData previous;
    std::string previousText, reason, error;
    FILE_STATE state = Load(FilePath(), previous, previousText, reason);
    // The backup is written before the main file is replaced, so a stop between the two leaves the
    // old record in both. A partial main file is neither backed up nor moved aside: it must not
    // push out a fuller backup.
    if (state == FILE_STATE::GOOD) {
        std::string backupText, ignored;
        // Equal bytes need no second write of the backup.
        bool same = AtomicFile::Read(BackupPath(), backupText, ignored) == AtomicFile::READ_RESULT::OK &&
                    backupText == previousText;
        // A failed backup is logged but does not hold up the new record.
        if (!same && !AtomicFile::Write(BackupPath(), previousText, error))
            Log::Error("Cannot write the save backup: " + error);
    } else if (state == FILE_STATE::DAMAGED) {
        KeepAside(FilePath(), reason);
    }
    if (!AtomicFile::Write(FilePath(), text, error)) {
        Log::Error("Cannot write " + fileName + " (" + error + "); progress stays as it was");
        return false;
    }
    return true;
}

bool DataManager::WriteDataJson(const SaveData& saveData) {
    if (std::string problem = saveData.Problem(); !problem.empty()) {
        Log::Error("Refused to save a record that would not load again: " + problem);
        return false;
    }
    if (writer_) {
        // Memory changes before the disk does, so true here means the record was accepted, not yet
        // written.
        currentData = saveData;
        writer_->Submit(currentData);
        return true;
    }
    // Reached only while loading. On failure ReadJsonData still returns its record, which the
    // constructor then makes current.
    if (!WriteText(saveData.ToText())) return false;
    currentData = saveData;
    return true;
}

bool DataManager::WriteDataJson(const std::string& saveData) {
    SaveData record;
    std::string reason;
    if (!SaveData::FromText(saveData, record, reason)) {
        Log::Error("Refused to import a save record: " + reason);
        return false;
    }
    // The result is not looked at: an earlier failed write is no reason to refuse this record. The
    // wait also keeps the writer's thread from working on the same files at that moment.
    Flush();  // what was handed over before goes first
    // Writes the text as given, not the parsed record turned back into text, so the file gets the
    // imported bytes.
    if (!WriteText(saveData)) return false;
    currentData = std::move(record);
    return true;
}

bool DataManager::WriteDataJsonNow(const SaveData& saveData) {
    if (std::string problem = saveData.Problem(); !problem.empty()) {
        Log::Error("Refused to save a record that would not load again: " + problem);
        return false;
    }
    Flush();  // what was handed over before goes first, so it cannot land over this record later
    if (!WriteText(saveData.ToText())) return false;
    // Set only after the write succeeded, unlike in the background case, so a failure leaves
    // memory and file in agreement with what they held.
    currentData = saveData;
    return true;
}

}  // namespace contrail
