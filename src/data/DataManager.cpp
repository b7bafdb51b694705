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

DataManager::DataManager() : dataPath(engine::DataPath::Get() / "Data") {
    currentData = ReadJsonData();
    writer_ = std::make_unique<engine::BackgroundWriter<SaveData>>(
        [this](const SaveData& record) { return WriteText(record.ToText()); });
}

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
    if (ec) {
        Log::Error("Cannot create the save folder " + engine::PrintablePath(dataPath) + ": " + ec.message());
        return false;
    }
    return true;
}

DataManager::FILE_STATE DataManager::Load(const fs::path& file, SaveData& record, std::string& text, std::string& reason) const {
    switch (AtomicFile::Read(file, text, reason)) {
        case AtomicFile::READ_RESULT::MISSING: return FILE_STATE::MISSING;
        case AtomicFile::READ_RESULT::UNREADABLE: return FILE_STATE::DAMAGED;
        case AtomicFile::READ_RESULT::OK: break;
    }
    std::vector<std::string> absent;
    if (!SaveData::FromText(text, record, reason, absent)) return FILE_STATE::DAMAGED;
    if (absent.empty()) return FILE_STATE::GOOD;
    reason = "it lacks";
    for (const std::string& key : absent) reason += (key == absent.front() ? " \"" : ", \"") + key + "\"";
    return FILE_STATE::PARTIAL;
}

void DataManager::KeepAside(const fs::path& file, const std::string& reason) {
    std::string error;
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

    SaveData record;
    std::string text, reason;
    FILE_STATE state = Load(FilePath(), record, text, reason);
    if (state == FILE_STATE::GOOD) {
        EnsureBackup(text);
    } else if (state == FILE_STATE::PARTIAL) {
        PreferCompleteBackup(record, reason);  // else the absent keys keep their defaults
    } else {
        if (state == FILE_STATE::DAMAGED) KeepAside(FilePath(), reason);
        record = Recover(state);
    }
    std::string now = NowVersion();
    if (record.version != now) {
        record.version = now;
        WriteDataJson(record);
    }
    return record;
}

bool DataManager::PreferCompleteBackup(SaveData& record, const std::string& lacking) {
    SaveData backup;
    std::string text, reason;
    FILE_STATE state = Load(BackupPath(), backup, text, reason);
    if (state == FILE_STATE::DAMAGED) KeepAside(BackupPath(), reason);
    if (state != FILE_STATE::GOOD) return false;
    KeepAside(FilePath(), lacking + ", which the complete backup holds");
    Log::Error(fileName + " was incomplete; progress restored from the backup " + BackupPath().filename().string());
    WriteDataJson(backup);
    record = backup;
    return true;
}

SaveData DataManager::Recover(FILE_STATE mainState) {
    SaveData backup;
    std::string text, reason;
    FILE_STATE state = Load(BackupPath(), backup, text, reason);
    if (state == FILE_STATE::GOOD || state == FILE_STATE::PARTIAL) {
        std::string what = fileName + (mainState == FILE_STATE::MISSING ? " is missing" : " could not be read");
        Log::Error(what + "; progress restored from the backup " + BackupPath().filename().string());
        WriteDataJson(backup);
        return backup;
    }
    if (state == FILE_STATE::DAMAGED) KeepAside(BackupPath(), reason);
    if (mainState == FILE_STATE::DAMAGED || state == FILE_STATE::DAMAGED)
        Log::Error("No readable save record was left; starting from a new one");
    SaveData fresh = SaveData::Default();
    WriteDataJson(fresh);
    return fresh;
}

void DataManager::EnsureBackup(const std::string& mainText) {
    SaveData backup;
    std::string text, reason;
    FILE_STATE state = Load(BackupPath(), backup, text, reason);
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
    if (state == FILE_STATE::GOOD) {
        std::string backupText, ignored;
        bool same = AtomicFile::Read(BackupPath(), backupText, ignored) == AtomicFile::READ_RESULT::OK &&
                    backupText == previousText;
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
        currentData = saveData;
        writer_->Submit(currentData);
        return true;
    }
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
    Flush();  // what was handed over before goes first
    if (!WriteText(saveData)) return false;
    currentData = std::move(record);
    return true;
}

}  // namespace contrail
