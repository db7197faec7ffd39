// A survey for the Design section's tests: pages with open, choice and date questions, a matrix
// group and a ranking group, an empty page and a final page, built through the table classes.
#pragma once

#include "design/PageFixtures.h"

struct DesignSurvey {
    int intro = 0;  // page 1: an open question and a single choice of three answers
    int open = 0;
    int choice = 0;
    int grid = 0;  // page 2: a matrix group of three rows, then a date question
    int matrixFirst = 0;
    int matrixId = 0;
    int date = 0;
    int rank = 0;  // page 3: a check-box question, then a ranking group of two rows
    int check = 0;
    int rankingFirst = 0;
    int rankingId = 0;
    int empty = 0;  // page 4: no questions
    int final = 0;  // page 5: the final page
};

DesignSurvey BuildDesignSurvey(PageSurvey& survey);
