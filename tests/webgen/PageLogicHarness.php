<?php
// Runs the page logic of a generated class file on the command line: for each case, the answers
// in the session and the submitted page, CheckForValidations and then NextPage, as the survey
// script's frame calls them. Prints one JSON array with, per case, the error list, the next page
// and every PHP problem (warning, notice, deprecation) raised while the case ran.
//
//   php PageLogicHarness.php ZuzidarIvedud.class.php cases.json
//   cases.json: [{"page": 1, "session": {"q1": "Ann", "q6": ["11", "12"]}}, ...]
$problems = array();
set_error_handler(function ($severity, $message, $file, $line) use (&$problems) {
    $problems[] = $message . ' (line ' . $line . ')';
    return true;
});
error_reporting(E_ALL);

require $argv[1];
$survey = new ZuzidarIvedud();
$results = array();
foreach (json_decode(file_get_contents($argv[2]), true) as $case) {
    $problems = array();
    $_SESSION = $case['session'];
    $_POST = array('frompage' => (string) $case['page']);
    $ErrorList = array();
    $survey->CheckForValidations($ErrorList);
    $next = $survey->NextPage($ErrorList, $case['page']);
    $results[] = array('errors' => (object) $ErrorList, 'next' => $next, 'problems' => $problems);
}
echo json_encode($results), "\n";
