// Modal runs: answered by the test's handler, ended by buttons and frames,
// and never left waiting in a test.
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/ui_fixture.h"

using ui::ModalResult;
using ui::test::ModalKind;
using ui::test::ModalRun;

namespace {

// A dialog with an OK button that carries its modal result.
struct Dialog : ui::Form {
    // Both buttons are made with the form as owner, which deletes them; the struct must not.
    ui::Button* ok;
    ui::Button* plain;
    // Handlers append here as they run, so tests can check their order. A test that replaces one
    // of the handlers loses its entries.
    std::vector<std::string> events;
    // The name is what a modal run reports as form_name, while the caption is always "Dialog". A
    // form given an owner is deleted with it.
    explicit Dialog(const std::string& name = "TestDialog", ui::Form* owner = nullptr) : ui::Form(name, owner) {
        set_caption("Dialog");
        ok = new ui::Button(this);
        ok->set_caption("OK");
        ok->set_modal_result(ModalResult::Ok);
        ok->on_click = [this] { events.push_back("ok"); };
        // This button has no modal result, so clicking it runs its handler but leaves a modal run
        // going.
        plain = new ui::Button(this);
        plain->set_caption("Plain");
        plain->on_click = [this] { events.push_back("plain"); };
        on_show = [this] { events.push_back("show"); };
        on_paint = [this] { events.push_back("paint"); };
        // The position goes into the entry to show that the form still has its place when on_close
        // runs. For a form at 30,40 it reads "close at 30,40".
        on_close = [this](ui::CloseAction&) {
            events.push_back("close at " + std::to_string(left()) + "," + std::to_string(top()));
        };
    }
};

// Installs a failure hook for one test and puts the harness's back after it.
struct FailureCatcher {
    struct Failed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // This initializer runs before the constructor body, so it keeps the earlier hook and not the
    // one installed there.
    std::function<void(const std::string&)> saved = ui::test::failure_hook();
    std::vector<std::string> failures;
    FailureCatcher() {
        // The hook holds a pointer to this object, so the catcher must stay alive and in place
        // until its destructor puts the earlier hook back.
        ui::test::set_failure_hook([this](const std::string& why) {
            failures.push_back(why);
            // Throwing takes the control flow out of the unanswered run, which would otherwise go
            // on after the hook returned.
            throw Failed(why);
        });
    }
    ~FailureCatcher() { ui::test::set_failure_hook(saved); }
};

}  // namespace

using ModalTest = UiTest;

TEST_F(ModalTest, HandlerResultIsTheModalResult) {
    for (ModalResult want : {ModalResult::Yes, ModalResult::No, ModalResult::Ok, ModalResult::Retry}) {
        Dialog d;
        // Each pass makes a new dialog and replaces the handler, so the references to d and want
        // belong to the current pass.
        ui::test::set_modal_handler([&](ModalRun& run) {
            EXPECT_EQ(run.kind, ModalKind::Form);
            EXPECT_EQ(run.form, &d);
            EXPECT_EQ(run.form_name, "TestDialog");
            EXPECT_EQ(run.caption, "Dialog");
            EXPECT_TRUE(d.visible());
            // The form is visible and in its run only while the handler is at work; both are false
            // again once show_modal returns.
            EXPECT_TRUE(d.in_modal_run());
            run.result = want;
        });
        EXPECT_EQ(d.show_modal(), want);
        EXPECT_FALSE(d.visible());
        EXPECT_FALSE(d.in_modal_run());
    }
}

TEST_F(ModalTest, FormIsShownAndPaintedBeforeTheHandler) {
    Dialog d;
    auto* box = new ui::PaintBox(&d);
    // The box adds to the form's own list, so its paint can be placed among the form's events.
    box->on_paint = [&] { d.events.push_back("box"); };
    ui::test::set_modal_handler([&](ModalRun& run) {
        d.events.push_back("handler");
        run.result = ModalResult::Ok;
    });
    d.set_bounds(30, 40, 200, 100);
    d.show_modal();
    // The form paints before the box on it, and the handler starts only when both are done. The
    // close comes last, with the position set above.
    EXPECT_EQ(d.events, (std::vector<std::string>{"show", "paint", "box", "handler", "close at 30,40"}));
}

TEST_F(ModalTest, ButtonWithModalResultEndsTheRunAfterItsHandler) {
    Dialog d;
    // No result is set through run; the button's own modal result ends it.
    ui::test::set_modal_handler([&](ModalRun&) { EXPECT_TRUE(d.ok->click()); });
    EXPECT_EQ(d.show_modal(), ModalResult::Ok);
    EXPECT_EQ(d.events.back(), "close at " + std::to_string(d.left()) + "," + std::to_string(d.top()));
    // The entry before the close is "ok", so the button's handler ran in full before the form
    // closed.
    EXPECT_EQ(d.events[d.events.size() - 2], "ok");
}

TEST_F(ModalTest, UnansweredRunClosesByFrameWithCancel) {
    Dialog d;
    ui::test::set_modal_handler([&](ModalRun& run) {
        d.plain->click();
        // None leaves the run without a result. As a handler was there, this is no failure: the
        // form closes as if by its frame, on_close included.
        run.result = ModalResult::None;
    });
    EXPECT_EQ(d.show_modal(), ModalResult::Cancel);
    ASSERT_GE(d.events.size(), 2u);
    EXPECT_EQ(d.events[d.events.size() - 2], "plain");
    // rfind with position 0 finds only a match at the start, so this checks that the entry begins
    // with "close".
    EXPECT_EQ(d.events.back().rfind("close", 0), 0u);
}

TEST_F(ModalTest, CloseByFrameInsideTheRunGivesCancel) {
    Dialog d;
    ui::test::set_modal_handler([&](ModalRun& run) {
        ui::test::close_by_frame(d);
        run.result = ModalResult::Yes;  // too late: the frame closed it
    });
    EXPECT_EQ(d.show_modal(), ModalResult::Cancel);
}

TEST_F(ModalTest, ScriptedAnswersComeFirstInOrder) {
    Dialog a("A"), b("B");
    ui::test::push_answer([](ModalRun& r) { r.result = ModalResult::Yes; });
    ui::test::push_answer([](ModalRun& r) { r.result = ModalResult::No; });
    // The handler is asked only once the queue is empty, so the third run is the first to get
    // Abort.
    ui::test::set_modal_handler([](ModalRun& r) { r.result = ModalResult::Abort; });
    EXPECT_EQ(a.show_modal(), ModalResult::Yes);
    EXPECT_EQ(b.show_modal(), ModalResult::No);
    EXPECT_EQ(a.show_modal(), ModalResult::Abort);
    const auto& log = ui::test::modal_log();
    // The log holds scripted and handled runs alike, in the order they started.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].form_name, "A");
    EXPECT_EQ(log[1].form_name, "B");
}

TEST_F(ModalTest, EveryKindOfUnansweredRunCallsTheFailureHook) {
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    ui::PopupMenu menu;
    menu.add("One");
    const std::vector<Case> cases = {
        {"form", [] { Dialog("Lonely").show_modal(); }},
        {"message box", [] { ui::message_box("Hello"); }},
        {"file dialog", [] { ui::OpenDialog().execute(); }},
        {"popup menu", [&] { menu.popup(10, 10); }},
    };
    for (const Case& c : cases) {
        // A new catcher for each case starts with an empty list, and its destructor restores the
        // hook before the next case.
        FailureCatcher catcher;
        // The exception must reach the caller through each kind of run, and the hook must have
        // been called exactly once.
        EXPECT_THROW(c.run(), FailureCatcher::Failed) << c.what;
        EXPECT_EQ(catcher.failures.size(), 1u) << c.what;
    }
}

TEST_F(ModalTest, FormShownWithoutWaitingIsHiddenBeforeItsModalRun) {
    Dialog d;
    d.show_form();
    EXPECT_TRUE(d.visible());
    // The events of the first showing are dropped, so the "show" found below can only come from
    // the modal run.
    d.events.clear();
    ui::test::set_modal_handler([](ModalRun& r) { r.result = ModalResult::Ok; });
    d.show_modal();
    // Hidden, then shown again for the run: on_show runs once more.
    EXPECT_EQ(d.events.front(), "show");
    EXPECT_FALSE(d.visible());
}

TEST_F(ModalTest, WindowsShownInsideTheRunStayUsableOthersDoNot) {
    Dialog before("Before"), dlg("Dlg"), inside("Inside");
    before.show_form();
    ui::test::set_modal_handler([&](ModalRun& run) {
        // The handler serves whatever modal run starts, so it acts only on the one for dlg.
        if (run.form != &dlg) return;
        inside.show_form();
        // "Inside" was opened during the run and takes clicks, as the modal form itself does.
        // "Before" was visible when the run began and refuses them.
        EXPECT_TRUE(inside.plain->click());
        EXPECT_FALSE(before.plain->click());
        EXPECT_TRUE(dlg.plain->click());
        run.result = ModalResult::Ok;
    });
    EXPECT_EQ(dlg.show_modal(), ModalResult::Ok);
    EXPECT_EQ(inside.events.back(), "plain");
    // The refused click also left no trace: the handler of the button did not run.
    EXPECT_NE(before.events.back(), "plain");
    // After the run the earlier window takes input again.
    EXPECT_TRUE(before.plain->click());
}

TEST_F(ModalTest, OnCloseRefusingKeepsANonModalFormOpen) {
    Dialog d;
    // Setting the action to None refuses the close. This handler replaces the recording one, so no
    // close entry is written here.
    d.on_close = [](ui::CloseAction& a) { a = ui::CloseAction::None; };
    d.show_form();
    d.close();
    EXPECT_TRUE(d.visible());
    // With no handler at all, close simply goes through and hides the form.
    d.on_close = nullptr;
    d.close();
    EXPECT_FALSE(d.visible());
}

TEST_F(ModalTest, OwnerDeletesItsForms) {
    auto* owner = new Dialog("Owner");
    auto* owned = new Dialog("Owned", owner);
    auto* early = new Dialog("Early", owner);
    // A form deleted early must drop out of its owner's list, or the owner would delete it a
    // second time below.
    delete early;  // leaves its owner
    EXPECT_EQ(owned->owner(), owner);
    delete owner;  // deletes "Owned"; LeakSanitizer would report it otherwise
}

TEST_F(ModalTest, ClosingTheMainFormInsideAModalRunEndsEverything) {
    // The pointers live outside the lambdas because the forms are made inside run_application and
    // are still needed after it.
    Dialog* main = nullptr;
    Dialog* dlg = nullptr;
    ModalResult got = ModalResult::None;
    // The answer closes the main form, not the dialog whose run is going on, and that has to end
    // the dialog's run too.
    ui::test::set_modal_handler([&](ModalRun&) { main->close(); });
    int rc = ui::run_application([&] {
        main = new Dialog("Main");
        dlg = new Dialog("Dlg", main);
        main->on_show = [&] {
            // The modal run starts while the main form is being shown, so closing the main form
            // ends a run nested in its own on_show.
            got = dlg->show_modal();
            // Once the program ends, no other modal run starts.
            EXPECT_EQ(dlg->show_modal(), ModalResult::Cancel);
        };
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(got, ModalResult::Cancel);
    // The second show_modal returned Cancel without starting a run, so only the first is in the
    // log.
    EXPECT_EQ(ui::test::modal_log().size(), 1u);
    // The ending state is cleared once run_application returns, so later tests can start modal
    // runs again.
    EXPECT_FALSE(ui::terminating());
    EXPECT_EQ(ui::main_form(), nullptr);
    // The main form outlives run_application and is deleted here, taking the dialog it owns with
    // it.
    delete main;
}

TEST_F(ModalTest, ExceptionWhileCreatingFormsIsShownAndEndsWithZero) {
    std::string shown;
    // The handler keeps the text of the message box, which is the only place where the exception's
    // message shows up.
    ui::test::set_modal_handler([&](ModalRun& r) {
        if (r.kind == ModalKind::MessageBox) shown = r.text;
    });
    // run_application catches the exception itself, shows its text and returns 0; nothing is
    // thrown to the caller.
    int rc = ui::run_application([] { throw std::runtime_error("no scenario"); });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(shown, "no scenario");
}

// Outside test mode a modal run is a real loop: here a repaint asked for from
// inside the run ends it.
TEST_F(ModalTest, RealModalRunEndsWhenItsResultIsSet) {
    // From here on no handler answers, so the form must end its own run or the test would wait
    // forever.
    ui::test::set_test_mode(false);
    Dialog d;
    int paints = 0;
    d.on_paint = [&] {
        // The first paint only asks for another, which the running loop has to deliver. The second
        // sets the result, so a total of 2 proves that the loop ran.
        if (++paints == 1)
            d.invalidate();
        else
            d.set_modal_result(ModalResult::Yes);
    };
    ModalResult r = d.show_modal();
    // Test mode comes back before the checks, so the tests after this one are answered by handlers
    // again.
    ui::test::set_test_mode(true);
    EXPECT_EQ(r, ModalResult::Yes);
    EXPECT_EQ(paints, 2);
}

TEST_F(ModalTest, OnCloseCanKeepARealModalRunGoing) {
    ui::test::set_test_mode(false);
    Dialog d;
    int closes = 0, paints = 0;
    d.on_paint = [&] {
        ++paints;
        // Paint 1 sets Ok and the close is refused; paint 2 sets Ok again and the close goes
        // through. A third paint would give No, which would betray one round too many.
        d.set_modal_result(paints < 3 ? ModalResult::Ok : ModalResult::No);
    };
    d.on_close = [&](ui::CloseAction& a) {
        if (++closes == 1) {
            a = ui::CloseAction::None;  // refused: the run goes on
            // The refusal drops the result, so another paint is needed to set one; without it
            // nothing would end the loop.
            d.invalidate();
        }
    };
    ModalResult r = d.show_modal();
    ui::test::set_test_mode(true);
    EXPECT_EQ(r, ModalResult::Ok);
    EXPECT_EQ(closes, 2);
}

// The real message loop runs until the main form closes; after it the layer
// is ready for another run (real modal runs still work).
TEST_F(ModalTest, RealLoopEndsWhenTheMainFormCloses) {
    ui::test::set_test_mode(false);
    Dialog* main = nullptr;
    int paints = 0;
    int rc = ui::run_application([&] {
        main = new Dialog("Main");
        main->on_paint = [&] {
            // The first paint asks for a second, and that one closes the main form, which ends the
            // loop.
            if (++paints == 1)
                main->invalidate();  // runs from the loop
            else
                main->close();
        };
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(paints, 2);
    // Closing only hides the main form; it still exists and is deleted at the end of the test.
    EXPECT_FALSE(main->visible());
    Dialog later("Later");
    int later_paints = 0;
    later.on_paint = [&] {
        // Paints 1 and 2 each ask for another and paint 3 sets the result, so this loop must go
        // round several times after the first one has ended.
        if (++later_paints < 3)
            later.invalidate();
        else
            later.set_modal_result(ModalResult::Ok);
    };
    EXPECT_EQ(later.show_modal(), ModalResult::Ok);
    EXPECT_EQ(later_paints, 3);
    ui::test::set_test_mode(true);
    delete main;
}
