// What the framework's tests and the shell's share: an application object
// whose templates can be cleared, and a fixture that gives each test a
// scripted host, a clean window system, its own settings directory, and
// checks that the test left no window behind.
#pragma once

#include "afxrun.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <afxwin.h>

#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "win32/user_debug.h"

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp(nullptr) {}
    void ClearTemplates() {
        for (CDocTemplate* pTemplate : m_templateList) delete pTemplate;
        m_templateList.clear();
    }
    static TestApp& Get() { return *static_cast<TestApp*>(AfxGetApp()); }
};

using test_support::TempDir;

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        scripted_ = &test_support::InstallScriptedHost();
        win32::ResetWindowSystem();
        win32::ClearSetClassLongLog();
        afx::ResetRunStatus();
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        TestApp& app = TestApp::Get();
        app.m_pMainWnd = nullptr;
        app.m_nCmdShow = SW_SHOWNORMAL;
        app.LoadStdProfileSettings(4);
        char name[] = "embrel";
        char* argv[] = {name, nullptr};
        AfxWinInit(1, argv);
    }

    void TearDown() override {
        TestApp& app = TestApp::Get();
        if (app.m_pMainWnd != nullptr) app.m_pMainWnd->DestroyWindow();
        app.ClearTemplates();
        app.LoadStdProfileSettings(0);
        EXPECT_EQ(win32::LiveWindowCount(), 0) << "a window outlived its test";
    }

    test_support::ScriptedHost& scripted() { return *scripted_; }
    TestApp& app() { return TestApp::Get(); }
    const TempDir& config() const { return config_; }
    std::string IniPath() const { return config_ / "Embrel/Embrel.ini"; }

    // The command line as main would pass it (argv[0] added).
    void SetCommandLine(const std::vector<std::string>& args) {
        std::vector<std::string> all{"embrel"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        AfxWinInit(static_cast<int>(all.size()), argv.data());
    }

private:
    test_support::ScriptedHost* scripted_ = nullptr;
    TempDir config_;
};
