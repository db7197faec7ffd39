ov_date_formats.yymmdd = 'yy/mm/dd';
