// "GERAR LAUDO" with stored questions left unanswered asks first ("Não" the
// default), and "REVISAR" lists each of them.
#include "hub_fixture.h"

#include "app/report_review_window.h"
#include "store/case_questions.h"

using Answer = forms::Dialogs::Answer;

TEST_F(HubFixture, UnansweredStoredQuestionsAreAskedAboutAndReviewed) {
    ASSERT_TRUE(store::saveQuestions(*session.database, "Ana Lima", store::Party::Defendant, 0,
                                     {{2, 0, 0, "1", "Há doença?", "Sim."},
                                      {2, 0, 0, "3", "Há nexo?", ""}}));
    ASSERT_TRUE(window->openCase("Ana Lima"));
    window->form().choose("Option43"); // the defendant's questions were presented

    dialogs.answers = {Answer::No};
    EXPECT_EQ(hub->generateReport(), "");
    ASSERT_EQ(dialogs.shown.size(), 1u) << "nothing more after \"Não\"";
    EXPECT_EQ(dialogs.shown[0].text, "Há 1 quesito sem resposta. Gerar o laudo assim mesmo?");
    EXPECT_EQ(dialogs.shown[0].defaultButton, Answer::No);

    app::ReportReviewWindow* review = hub->showReview();
    ASSERT_TRUE(review);
    EXPECT_TRUE(review->listText().contains("Quesito 3 da reclamada"))
        << review->listText().toStdString();
    EXPECT_FALSE(review->listText().contains("Quesito 1 da reclamada"));
}
