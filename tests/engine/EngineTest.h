// A fresh engine for every test, and a component that writes its lifecycle to a log.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EngineTest : public ::testing::Test {
public:
    static inline std::vector<std::string> log;

protected:
    void SetUp() override
    {
        engine::Engine::Reset();
        log.clear();
    }
    void TearDown() override { engine::Engine::Reset(); }

    // Runs `count` frames of 1/60 s; the very first frame of a run lasts 0 s.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Frame(backend, first_ ? 0.0 : 1.0 / 60.0), first_ = false;
    }

    engine::Backend backend;

private:
    bool first_ = true;
};

// Appends "event:name" to EngineTest::log for every lifecycle event it receives.
class Recorder : public engine::Behaviour {
public:
    std::string tag;
    explicit Recorder(std::string t = "") : tag(std::move(t)) {}

    void Awake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void FixedUpdate() override { Note("fixed"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationQuit() override { Note("quit"); }

private:
    void Note(const char* event) { EngineTest::log.push_back(std::string(event) + ":" + tag); }
};
