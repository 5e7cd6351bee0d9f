#pragma once

#include <string>
#include <vector>

#include "dialogue/audio_clip.h"
#include "dialogue/audio_clip_event.h"
#include "dialogue/dialogue_graph.h"
#include "dialogue/dialogue_graph_event.h"
#include "dialogue/dialogue_node.h"
#include "dialogue/dialogue_node_event.h"
#include "dialogue/dialogue_option.h"
#include "dialogue/dialogue_option_array_event.h"
#include "engine/core/delegate.h"
#include "framework/string_event.h"

namespace dialogue::testing {

/// Shared dialogue events and a log of their raises in order: "next:ID" or "next:none",
/// "text:LINE", "audio:CLIP", "graph:NAME" (none for nullptr) and "options:A|B" with "(hidden)"
/// after a hidden answer. With `follow` set it triggers each announced node, as the presenter
/// would, so a whole walk shows in one log.
class DialogueRecorder {
public:
    DialogueNodeEvent next;
    framework::StringEvent text;
    AudioClipEvent audio;
    DialogueOptionArrayEvent options;
    DialogueGraphEvent graph;

    std::vector<std::string> log;
    bool follow = false;

    /// Records the raises of its own events.
    DialogueRecorder() { Listen(next, text, audio, options, graph); }
    /// Records the raises of events kept elsewhere, such as loaded assets.
    DialogueRecorder(DialogueNodeEvent& nodes, framework::StringEvent& lines, AudioClipEvent& clips,
                     DialogueOptionArrayEvent& answers, DialogueGraphEvent& graphs) {
        Listen(nodes, lines, clips, answers, graphs);
    }
    DialogueRecorder(const DialogueRecorder&) = delete;
    DialogueRecorder& operator=(const DialogueRecorder&) = delete;

private:
    void Listen(DialogueNodeEvent& nodes, framework::StringEvent& lines, AudioClipEvent& clips,
                DialogueOptionArrayEvent& answers, DialogueGraphEvent& graphs) {
        using engine::Action;
        nodes.AddListener(Action<DialogueNode*>::Of<&DialogueRecorder::OnNext>(this));
        lines.AddListener(Action<std::string>::Of<&DialogueRecorder::OnText>(this));
        clips.AddListener(Action<const AudioClip*>::Of<&DialogueRecorder::OnAudio>(this));
        answers.AddListener(
            Action<std::vector<const DialogueOption*>>::Of<&DialogueRecorder::OnOptions>(this));
        graphs.AddListener(Action<DialogueGraph*>::Of<&DialogueRecorder::OnGraph>(this));
    }

    void Add(const char* kind, const std::string& what) {
        std::string entry = kind;
        entry.append(":");
        entry.append(what);
        log.push_back(std::move(entry));
    }

    void OnNext(DialogueNode* node) {
        Add("next", node ? node->Id() : "none");
        if (follow && node) node->Trigger();
    }
    void OnText(const std::string& line) { Add("text", line); }
    void OnAudio(const AudioClip* clip) { Add("audio", clip ? clip->Name() : "none"); }
    void OnGraph(DialogueGraph* dialogue) { Add("graph", dialogue ? dialogue->Name() : "none"); }
    void OnOptions(const std::vector<const DialogueOption*>& offered) {
        std::string all;
        for (const DialogueOption* option : offered) {
            if (!all.empty()) all.append("|");
            all.append(option->Text());
            if (option->IsHidden()) all.append("(hidden)");
        }
        Add("options", all);
    }
};

}  // namespace dialogue::testing
